#include "qz/engine/component/AbstractFluidComponent.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

AbstractFluidComponent::AbstractFluidComponent(qz::engine::base::EnvHolderBase* environment)
    : ComponentBase(environment)
{
    setComponentFlags(getComponentFlags() | FLUID_COMPONENT_FLAG);
}

QZ_COMPONENT_INTERFACE(AbstractFluidComponent, "AFlC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_PhysicsComponent")
{
    using C = AbstractFluidComponent;
    // The collision-group enum lives in the physics interface's script table: that table
    // is made first, so the enum's constants are not lost when it is made later.
    AbstractPhysicsComponent::registerToLua(r.getState());
    r.enumProperty("CollisionGroup", &C::getCollisionGroup, &C::storeCollisionGroup, C::CollisionGroup{});
    r.property("GravityEnabled", &C::getGravityEnabled, &C::storeGravityEnabled, true);
}

} // namespace qz::engine::component
