#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of components that show a model object.
class AbstractModelObjectComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractModelObjectComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
