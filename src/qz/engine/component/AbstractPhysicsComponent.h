#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/EnumType.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"
#include "qz/util/Signal.h"

#include <cstdint>

namespace qz::engine::component {

class AbstractJointComponent;

/// The interface of every rigid-body component: the body's settings as properties, the
/// signals of its life and the operations through which the rest of the program moves,
/// pushes and queries it without knowing how it is simulated.
class AbstractPhysicsComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractPhysicsComponent, qz::engine::base::ComponentBase)

public:
    using VC3 = qz::math::VC3;
    using QUAT = qz::math::QUAT;
    using UH = qz::engine::base::handle::UH;

    enum ActorType : std::int32_t
    {
        ActorTypeDynamic,
        ActorTypeStatic,
        ActorTypeKinematic,
    };
    enum ForceMode : std::int32_t
    {
        ForceModeForce,
        ForceModeImpulse,
        ForceModeVelocityChange,
        ForceModeSmoothImpulse,
        ForceModeSmoothVelocityChange,
        ForceModeAcceleration,
    };
    enum Containment : std::int32_t
    {
        ContainmentNone,
        ContainmentAutoFit,
        ContainmentSmall,
        ContainmentMedium,
        ContainmentLarge,
    };
    /// 32 groups whose names the game data gives; 31 is the group a disabled body collides as.
    enum CollisionGroup : std::int32_t
    {
        CollisionGroup0 = 0,
        CollisionGroupDisabled = 31,
    };
    /// 32 dominance groups, renamable like the collision groups.
    enum DominanceGroup : std::int32_t
    {
        DominanceGroup0 = 0,
        DominanceGroup15 = 15,
    };
    /// 32 mass classes; MassInfo holds the mass of each.
    enum Mass : std::int32_t
    {
        MassUndefined1 = 0,
    };

    AbstractPhysicsComponent();
    ~AbstractPhysicsComponent() override;

    /// The lowest group whose current name is text (exact comparison); group 0 when none is.
    static CollisionGroup getCollisionGroupFromName(const char* text);

    // Mass, flags, material and velocities.
    virtual Mass getMass() const = 0;
    virtual float getNumericMass() const = 0;
    virtual bool getFluidDrain() const = 0;
    virtual bool isGravityEnabled() const = 0;
    virtual bool isContactModificationEnabled() const = 0;
    virtual UH getPhysicsMaterialType() const = 0;
    virtual bool isPhysicsMaterialInherited() const = 0;
    virtual const VC3& getLinearVelocity() const = 0;
    virtual const VC3& getAngularVelocity() const = 0;
    virtual VC3 getPointVelocity(const VC3& point) const = 0;
    virtual VC3 getRotationalPointVelocity(const VC3& point) const = 0;

    // Forces and pose.
    virtual void addForce(const VC3& force, ForceMode mode) = 0;
    virtual void addForceAtGlobalPoint(const VC3& force, const VC3& point, ForceMode mode) = 0;
    virtual void addTorque(const VC3& torque, ForceMode mode) = 0;
    virtual void setPosition(const VC3& position) = 0;
    virtual void setRotation(const QUAT& rotation) = 0;
    virtual VC3 getPosition() const = 0;
    virtual QUAT getRotation() const = 0;
    virtual VC3 getOffsetPosition() const = 0;
    virtual QUAT getOffsetRotation() const = 0;

    // Filtering and solver.
    virtual CollisionGroup getCollisionGroup() const = 0;
    virtual DominanceGroup getDominanceGroup() const = 0;
    virtual std::int32_t getSolverIterationCount() const = 0;
    virtual std::int32_t getVelocitySolverIterationCount() const = 0;
    virtual void setContactVelocityThreshold(float threshold) = 0;
    virtual float getContactVelocityThreshold() const = 0;
    virtual Containment getContainment() const = 0;
    virtual bool isDynamic() const = 0;
    virtual bool isStatic() const = 0;

    // Axis locks, sleep and enable.
    virtual bool isPositionXEnabled() const = 0;
    virtual bool isPositionYEnabled() const = 0;
    virtual bool isPositionZEnabled() const = 0;
    virtual bool isRotationXEnabled() const = 0;
    virtual bool isRotationYEnabled() const = 0;
    virtual bool isRotationZEnabled() const = 0;
    virtual bool isSoftSyncEnabled() const = 0;
    virtual void wakeUp() = 0;
    /// Called by an "Enabled" write that changed the value.
    virtual void onEnabledChanged() {}

    // Joints and interpolation.
    virtual void getJoints(qz::container::Vector<AbstractJointComponent*>& joints) const = 0;
    virtual void getConnectedBodies(qz::container::Vector<AbstractPhysicsComponent*>& bodies,
                                    bool recursive) const = 0;
    virtual bool isJointedTo(const qz::engine::base::InstanceBase* object) const = 0;
    virtual QUAT getInterpolatedRotation() const = 0;
    virtual VC3 getInterpolatedPosition() const = 0;

    // Network synchronisation.
    virtual void setSyncedRotation(const QUAT& rotation) = 0;
    virtual void setSyncedPosition(const VC3& position) = 0;
    virtual const QUAT& getSyncedRotation() const = 0;
    virtual const VC3& getSyncedPosition() const = 0;

    // Updates and collision ignoring.
    virtual void requestBodyUpdate() = 0;
    virtual void ignoreCollisionWith(AbstractPhysicsComponent* other, bool ignore) = 0;
    virtual void ignoreCollisionWithUH(UH otherPhysicsComponentUH, bool ignore) = 0;
    virtual float getVelocityChange() const = 0;
    virtual bool validateSleeping(bool) { return true; }
    virtual void onSleepingChanged() {}

    // The setter halves of the properties the implementation stores.
    virtual void setLinearVelocityImpl(const VC3& velocity) = 0;
    virtual void setAngularVelocityImpl(const VC3& velocity) = 0;
    virtual void setCollisionGroupImpl(CollisionGroup group) = 0;
    virtual void setDominanceGroupImpl(DominanceGroup group) = 0;
    virtual void setContainmentImpl(Containment containment) = 0;
    virtual void setPhysicsMaterialInheritedImpl(bool inherited) = 0;
    virtual void setPhysicsMaterialTypeImpl(UH type) = 0;
    virtual void setFluidDrainImpl(bool drain) = 0;
    virtual void setGravityEnabledImpl(bool enabled) = 0;
    virtual void setContactModificationEnabledImpl(bool enabled) = 0;
    virtual void setMassImpl(Mass mass) = 0;
    virtual void setPositionXEnabledImpl(bool enabled) = 0;
    virtual void setPositionYEnabledImpl(bool enabled) = 0;
    virtual void setPositionZEnabledImpl(bool enabled) = 0;
    virtual void setRotationXEnabledImpl(bool enabled) = 0;
    virtual void setRotationYEnabledImpl(bool enabled) = 0;
    virtual void setRotationZEnabledImpl(bool enabled) = 0;
    virtual void setSoftSyncEnabledImpl(bool enabled) = 0;
    virtual void setSolverIterationCountImpl(std::int32_t count) = 0;
    virtual void setVelocitySolverIterationCountImpl(std::int32_t count) = 0;

    // Validation and change hooks of the fields the interface stores.
    virtual bool validatePositionOffset(const VC3&) { return true; }
    virtual void onPositionOffsetChanged() {}
    virtual bool validateRotationOffset(const QUAT&) { return true; }
    virtual void onRotationOffsetChanged() {}
    virtual bool validateLinearDamping(float) { return true; }
    virtual void onLinearDampingChanged() {}
    virtual bool validateAngularDamping(float) { return true; }
    virtual void onAngularDampingChanged() {}
    virtual bool validateCenterOfMassLocalOffset(const VC3&) { return true; }
    virtual void onCenterOfMassLocalOffsetChanged() {}
    virtual bool validateSpareValue(std::int32_t) { return true; }
    virtual void onSpareValueChanged() {}

    // Readers and writers of the stored fields (the property storage).
    ActorType getActorType() const { return m_actorType; }
    void storeActorType(ActorType type) { m_actorType = type; }
    const VC3& getPositionOffset() const { return m_positionOffset; }
    void storePositionOffset(const VC3& offset);
    const QUAT& getRotationOffset() const { return m_rotationOffset; }
    void storeRotationOffset(const QUAT& offset);
    bool isEnabled() const { return m_enabled; }
    void storeEnabled(bool enabled);
    float getLinearDamping() const { return m_linearDamping; }
    void storeLinearDamping(float damping);
    float getAngularDamping() const { return m_angularDamping; }
    void storeAngularDamping(float damping);
    bool isSleeping() const { return m_sleeping; }
    void storeSleeping(bool sleeping);
    std::int8_t getSleepingBeforeDeactivation() const { return m_sleepingBeforeDeactivation; }
    void storeSleepingBeforeDeactivation(std::int8_t value) { m_sleepingBeforeDeactivation = value; }
    const VC3& getCenterOfMassLocalOffset() const { return m_centerOfMassLocalOffset; }
    void storeCenterOfMassLocalOffset(const VC3& offset);

    // Cached setters: they write through the property, so that the owner hears of the
    // change as of any property write.
    void setActorType(ActorType value);
    void setMass(Mass value);
    void setGravityEnabled(bool value);
    void setContactModificationEnabled(bool value);
    void setPhysicsMaterialType(UH value);
    void setLinearVelocity(const VC3& value);
    void setAngularVelocity(const VC3& value);
    void setCollisionGroup(CollisionGroup value);
    void setDominanceGroup(DominanceGroup value);
    void setContainment(Containment value);
    void setPositionXEnabled(bool value);
    void setPositionYEnabled(bool value);
    void setPositionZEnabled(bool value);
    void setRotationXEnabled(bool value);
    void setRotationYEnabled(bool value);
    void setRotationZEnabled(bool value);
    void setPositionOffset(const VC3& value);
    void setCenterOfMassLocalOffset(const VC3& value);
    void setRotationOffset(const QUAT& value);
    void setEnabled(bool value);
    void setSleeping(bool value);
    void setSoftSyncEnabled(bool value);
    void setLinearDamping(float value);
    void setAngularDamping(float value);
    void setSleepingBeforeDeactivation(std::int8_t value);
    void setSolverIterationCount(std::int32_t value);
    void setVelocitySolverIterationCount(std::int32_t value);

    qz::util::Signal<void(bool)> sleepingChangedSignal;
    qz::util::Signal<void()> stoppedSignal;
    qz::util::Signal<void()> preUpdateSignal;
    qz::util::Signal<void()> postUpdateSignal;
    /// Emitted on the body a character has started to stand on, with the character's handle.
    qz::util::Signal<void(UH)> standingStartedSignal;
    /// Emitted on the body a character stopped standing on, with the character's handle.
    qz::util::Signal<void(UH)> standingEndedSignal;
    /// The sibling contact-information component, set by the implementation.
    qz::engine::base::ComponentBase* contactInfoComponent = nullptr;

private:
    VC3 m_positionOffset{0.0f, 0.0f, 0.0f};
    QUAT m_rotationOffset{0.0f, 0.0f, 0.0f, 1.0f};
    bool m_enabled = true;
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.05f;
    bool m_sleeping = false;
    /// 8 bits: the property default 255 and the -1 other code writes are the same byte.
    std::int8_t m_sleepingBeforeDeactivation = 0;
    VC3 m_centerOfMassLocalOffset{0.0f, 0.0f, 0.0f};
    ActorType m_actorType = ActorTypeDynamic;
};

} // namespace qz::engine::component

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::ActorType>
{
    static constexpr const char* NAME = "ActorType";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractPhysicsComponent", ""};
    static constexpr const char* VALUE_NAMES[] = {"ActorTypeDynamic", "ActorTypeStatic", "ActorTypeKinematic"};
};

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::ForceMode>
{
    static constexpr const char* NAME = "ForceMode";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractPhysicsComponent", ""};
    static constexpr const char* VALUE_NAMES[] = {"ForceModeForce",
                                                  "ForceModeImpulse",
                                                  "ForceModeVelocityChange",
                                                  "ForceModeSmoothImpulse",
                                                  "ForceModeSmoothVelocityChange",
                                                  "ForceModeAcceleration"};
};

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::Containment>
{
    static constexpr const char* NAME = "Containment";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractPhysicsComponent", ""};
    static constexpr const char* VALUE_NAMES[] = {"ContainmentNone", "ContainmentAutoFit", "ContainmentSmall",
                                                  "ContainmentMedium", "ContainmentLarge"};
};

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::CollisionGroup>
{
    static constexpr const char* NAME = "CollisionGroup";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractPhysicsComponent", ""};
    static RenamableEnumNames& names();
};

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::DominanceGroup>
{
    static constexpr const char* NAME = "DominanceGroup";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractPhysicsComponent", ""};
    static RenamableEnumNames& names();
};

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::Mass>
{
    static constexpr const char* NAME = "Mass";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractPhysicsComponent", ""};
    static RenamableEnumNames& names();
};
