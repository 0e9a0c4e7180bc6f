#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of the component that lights a scene's ambient term.
class AbstractAmbientLightComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractAmbientLightComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
