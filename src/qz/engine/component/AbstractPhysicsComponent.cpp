#include "qz/engine/component/AbstractPhysicsComponent.h"

#include "qz/engine/base/EnumLuaArgument.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"
#include "qz/engine/component/InterfacePropertyWriter.h"
#include "qz/script/LuaValueArguments.h"


qz::engine::base::RenamableEnumNames&
qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::CollisionGroup>::names()
{
    static RenamableEnumNames names("CollisionGroup", 0, "CollisionGroupDisabled");
    return names;
}

qz::engine::base::RenamableEnumNames&
qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::DominanceGroup>::names()
{
    static RenamableEnumNames names("DominanceGroup", 0);
    return names;
}

qz::engine::base::RenamableEnumNames&
qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::Mass>::names()
{
    static RenamableEnumNames names("MassUndefined", 1);
    return names;
}

namespace qz::engine::component {

namespace {

using VC3 = AbstractPhysicsComponent::VC3;
using QUAT = AbstractPhysicsComponent::QUAT;
using UH = AbstractPhysicsComponent::UH;

/// Asks validate with the new value; stores it and calls changed only when it agrees.
template <typename Value, typename Validate, typename Changed>
void guardedWrite(AbstractPhysicsComponent& component, Value& field, const Value& value, Validate validate,
                  Changed changed)
{
    if (!(component.*validate)(value))
        return;
    field = value;
    (component.*changed)();
}

} // namespace

AbstractPhysicsComponent::AbstractPhysicsComponent() = default;
AbstractPhysicsComponent::~AbstractPhysicsComponent() = default;

AbstractPhysicsComponent::CollisionGroup AbstractPhysicsComponent::getCollisionGroupFromName(const char* text)
{
    return base::EnumType<CollisionGroup>::fromName(text);
}

void AbstractPhysicsComponent::storePositionOffset(const VC3& offset)
{
    guardedWrite(*this, m_positionOffset, offset, &AbstractPhysicsComponent::validatePositionOffset,
                 &AbstractPhysicsComponent::onPositionOffsetChanged);
}

void AbstractPhysicsComponent::storeRotationOffset(const QUAT& offset)
{
    guardedWrite(*this, m_rotationOffset, offset, &AbstractPhysicsComponent::validateRotationOffset,
                 &AbstractPhysicsComponent::onRotationOffsetChanged);
}

void AbstractPhysicsComponent::storeEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    onEnabledChanged();
}

void AbstractPhysicsComponent::storeLinearDamping(float damping)
{
    guardedWrite(*this, m_linearDamping, damping, &AbstractPhysicsComponent::validateLinearDamping,
                 &AbstractPhysicsComponent::onLinearDampingChanged);
}

void AbstractPhysicsComponent::storeAngularDamping(float damping)
{
    guardedWrite(*this, m_angularDamping, damping, &AbstractPhysicsComponent::validateAngularDamping,
                 &AbstractPhysicsComponent::onAngularDampingChanged);
}

void AbstractPhysicsComponent::storeSleeping(bool sleeping)
{
    guardedWrite(*this, m_sleeping, sleeping, &AbstractPhysicsComponent::validateSleeping,
                 &AbstractPhysicsComponent::onSleepingChanged);
}

void AbstractPhysicsComponent::storeCenterOfMassLocalOffset(const VC3& offset)
{
    guardedWrite(*this, m_centerOfMassLocalOffset, offset,
                 &AbstractPhysicsComponent::validateCenterOfMassLocalOffset,
                 &AbstractPhysicsComponent::onCenterOfMassLocalOffsetChanged);
}

#define QZ_PHYSICS_CACHED_SETTER(Setter, Value, PropertyName)                                                     \
    void AbstractPhysicsComponent::Setter(Value value)                                                           \
    {                                                                                                            \
        static std::int32_t cache = -1;                                                                          \
        writeThroughInterfaceProperty(getStaticObjectClass(), *this, PropertyName, cache, value);                \
    }
QZ_PHYSICS_CACHED_SETTER(setActorType, ActorType, "ActorType")
QZ_PHYSICS_CACHED_SETTER(setMass, Mass, "Mass")
QZ_PHYSICS_CACHED_SETTER(setGravityEnabled, bool, "GravityEnabled")
QZ_PHYSICS_CACHED_SETTER(setContactModificationEnabled, bool, "ContactModificationEnabled")
QZ_PHYSICS_CACHED_SETTER(setPhysicsMaterialType, UH, "PhysicsMaterialType")
QZ_PHYSICS_CACHED_SETTER(setLinearVelocity, const VC3&, "LinearVelocity")
QZ_PHYSICS_CACHED_SETTER(setAngularVelocity, const VC3&, "AngularVelocity")
QZ_PHYSICS_CACHED_SETTER(setCollisionGroup, CollisionGroup, "CollisionGroup")
QZ_PHYSICS_CACHED_SETTER(setDominanceGroup, DominanceGroup, "DominanceGroup")
QZ_PHYSICS_CACHED_SETTER(setContainment, Containment, "Containment")
QZ_PHYSICS_CACHED_SETTER(setPositionXEnabled, bool, "PositionXEnabled")
QZ_PHYSICS_CACHED_SETTER(setPositionYEnabled, bool, "PositionYEnabled")
QZ_PHYSICS_CACHED_SETTER(setPositionZEnabled, bool, "PositionZEnabled")
QZ_PHYSICS_CACHED_SETTER(setRotationXEnabled, bool, "RotationXEnabled")
QZ_PHYSICS_CACHED_SETTER(setRotationYEnabled, bool, "RotationYEnabled")
QZ_PHYSICS_CACHED_SETTER(setRotationZEnabled, bool, "RotationZEnabled")
QZ_PHYSICS_CACHED_SETTER(setPositionOffset, const VC3&, "PositionOffset")
QZ_PHYSICS_CACHED_SETTER(setCenterOfMassLocalOffset, const VC3&, "CenterOfMassLocalOffset")
QZ_PHYSICS_CACHED_SETTER(setRotationOffset, const QUAT&, "RotationOffset")
QZ_PHYSICS_CACHED_SETTER(setEnabled, bool, "Enabled")
QZ_PHYSICS_CACHED_SETTER(setSleeping, bool, "Sleeping")
QZ_PHYSICS_CACHED_SETTER(setSoftSyncEnabled, bool, "SoftSyncEnabled")
QZ_PHYSICS_CACHED_SETTER(setLinearDamping, float, "LinearDamping")
QZ_PHYSICS_CACHED_SETTER(setAngularDamping, float, "AngularDamping")
QZ_PHYSICS_CACHED_SETTER(setSleepingBeforeDeactivation, std::int8_t, "SleepingBeforeDeactivation")
QZ_PHYSICS_CACHED_SETTER(setSolverIterationCount, std::int32_t, "SolverIterationCount")
QZ_PHYSICS_CACHED_SETTER(setVelocitySolverIterationCount, std::int32_t, "VelocitySolverIterationCount")
#undef QZ_PHYSICS_CACHED_SETTER

QZ_COMPONENT_INTERFACE(AbstractPhysicsComponent, "APhC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_PhysicsComponent")
{
    using C = AbstractPhysicsComponent;
    // No property takes a force mode; the force functions do.
    if (lua_State* L = r.getLuaState())
        base::EnumType<C::ForceMode>::registerToLua(L);
    r.function("addForce", &C::addForce);
    r.enumProperty("ActorType", &C::getActorType, &C::storeActorType, C::ActorTypeDynamic);
    r.enumProperty("Mass", &C::getMass, &C::setMassImpl, C::MassUndefined1);
    r.property("FluidDrain", &C::getFluidDrain, &C::setFluidDrainImpl, false);
    r.property("GravityEnabled", &C::isGravityEnabled, &C::setGravityEnabledImpl, true);
    r.property("ContactModificationEnabled", &C::isContactModificationEnabled,
               &C::setContactModificationEnabledImpl, false);
    r.property("PhysicsMaterialType", &C::getPhysicsMaterialType, &C::setPhysicsMaterialTypeImpl, UH(),
               "EditorHint_Type_Type|EditorHint_MustInherit_PhysicsMaterialType");
    r.property("PhysicsMaterialIsInherited", &C::isPhysicsMaterialInherited, &C::setPhysicsMaterialInheritedImpl,
               true);
    r.property("LinearVelocity", &C::getLinearVelocity, &C::setLinearVelocityImpl, VC3(0.0f, 0.0f, 0.0f),
               "ExcludeFromType|NetSyncUnreliable|CompressionTypeLinearVelocity|Editor_Debug");
    r.property("AngularVelocity", &C::getAngularVelocity, &C::setAngularVelocityImpl, VC3(0.0f, 0.0f, 0.0f),
               "ExcludeFromType|NetSyncUnreliable|CompressionTypeAngularVelocity|Editor_Debug");
    r.enumProperty("CollisionGroup", &C::getCollisionGroup, &C::setCollisionGroupImpl, C::CollisionGroup0);
    r.enumProperty("DominanceGroup", &C::getDominanceGroup, &C::setDominanceGroupImpl, C::DominanceGroup15);
    r.enumProperty("Containment", &C::getContainment, &C::setContainmentImpl, C::ContainmentAutoFit);
    r.property("PositionXEnabled", &C::isPositionXEnabled, &C::setPositionXEnabledImpl, true);
    r.property("PositionYEnabled", &C::isPositionYEnabled, &C::setPositionYEnabledImpl, true);
    r.property("PositionZEnabled", &C::isPositionZEnabled, &C::setPositionZEnabledImpl, true);
    r.property("RotationXEnabled", &C::isRotationXEnabled, &C::setRotationXEnabledImpl, true);
    r.property("RotationYEnabled", &C::isRotationYEnabled, &C::setRotationYEnabledImpl, true);
    r.property("RotationZEnabled", &C::isRotationZEnabled, &C::setRotationZEnabledImpl, true);
    r.property("PositionOffset", &C::getPositionOffset, &C::storePositionOffset, VC3(0.0f, 0.0f, 0.0f));
    r.property("RotationOffset", &C::getRotationOffset, &C::storeRotationOffset, QUAT(0.0f, 0.0f, 0.0f, 1.0f));
    r.property("Enabled", &C::isEnabled, &C::storeEnabled, true);
    r.property("LinearDamping", &C::getLinearDamping, &C::storeLinearDamping, 0.0f);
    r.property("AngularDamping", &C::getAngularDamping, &C::storeAngularDamping, 0.05f);
    r.property("Sleeping", &C::isSleeping, &C::storeSleeping, false, "ExcludeFromType|Editor_Debug");
    r.property("SleepingBeforeDeactivation", &C::getSleepingBeforeDeactivation,
               &C::storeSleepingBeforeDeactivation, static_cast<std::int8_t>(-1), "ExcludeFromType|Editor_Debug");
    r.property("CenterOfMassLocalOffset", &C::getCenterOfMassLocalOffset, &C::storeCenterOfMassLocalOffset,
               VC3(0.0f, 0.0f, 0.0f));
    r.property("SoftSyncEnabled", &C::isSoftSyncEnabled, &C::setSoftSyncEnabledImpl, true);
    r.property("SolverIterationCount", &C::getSolverIterationCount, &C::setSolverIterationCountImpl, 4,
               "Editor_Debug");
    r.property("VelocitySolverIterationCount", &C::getVelocitySolverIterationCount,
               &C::setVelocitySolverIterationCountImpl, 1, "Editor_Debug");
    r.function("isDynamic", &C::isDynamic);
    r.function("isStatic", &C::isStatic);
    r.function("getInterpolatedPosition", &C::getInterpolatedPosition);
    r.function("getPosition", &C::getPosition);
    r.function("setPosition", &C::setPosition);
    r.function("getRotation", &C::getRotation);
    r.function("setRotation", &C::setRotation);
    r.function("addTorque", &C::addTorque);
    r.function("addForceAtGlobalPoint", &C::addForceAtGlobalPoint);
    r.function("ignoreCollisionWithUH", &C::ignoreCollisionWithUH);
}

} // namespace qz::engine::component
