#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of the AI path-helper components.
class AbstractAIHelperComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractAIHelperComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
