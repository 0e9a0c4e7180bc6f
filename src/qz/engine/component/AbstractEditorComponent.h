#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of components that exist for the editor only.
class AbstractEditorComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractEditorComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
