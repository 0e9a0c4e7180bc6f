#include "qz/engine/component/AbstractFluidEmitterComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

AbstractFluidEmitterComponent::AbstractFluidEmitterComponent(qz::engine::base::EnvHolderBase* environment)
    : ComponentBase(environment)
{
    setComponentFlags(getComponentFlags() | FLUID_COMPONENT_FLAG);
}

QZ_COMPONENT_INTERFACE(AbstractFluidEmitterComponent, "AFeC", "EditorHint_Icon_PhysicsComponent") {}

} // namespace qz::engine::component
