#pragma once

#include "qz/engine/component/AbstractPhysicsComponent.h"

#include "../base/filter/FilterTestNodes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qz::engine::component::test {

/// A body kept in plain fields: settable pose and velocities, every force recorded, and
/// counters for the hooks the interface calls.
class PhysicsTestBody : public base::filter::test::TestInstanceParts<AbstractPhysicsComponent>
{
public:
    using Physics = AbstractPhysicsComponent;

    Mass getMass() const override { return mass; }
    float getNumericMass() const override { return 1.0f; }
    bool getFluidDrain() const override { return fluidDrain; }
    bool isGravityEnabled() const override { return gravity; }
    bool isContactModificationEnabled() const override { return contactModification; }
    UH getPhysicsMaterialType() const override { return materialType; }
    bool isPhysicsMaterialInherited() const override { return materialInherited; }
    const VC3& getLinearVelocity() const override { return linearVelocity; }
    const VC3& getAngularVelocity() const override { return angularVelocity; }
    VC3 getPointVelocity(const VC3& point) const override
    {
        const VC3 rotational = getRotationalPointVelocity(point);
        return {linearVelocity.x + rotational.x, linearVelocity.y + rotational.y, linearVelocity.z + rotational.z};
    }
    VC3 getRotationalPointVelocity(const VC3&) const override { return {}; }

    void addForce(const VC3& force, ForceMode mode) override { forces.push_back({force, mode}); }
    void addForceAtGlobalPoint(const VC3& force, const VC3&, ForceMode mode) override
    {
        forces.push_back({force, mode});
    }
    void addTorque(const VC3& torque, ForceMode mode) override { forces.push_back({torque, mode}); }
    void setPosition(const VC3& value) override { position = value; }
    void setRotation(const QUAT& value) override { rotation = value; }
    VC3 getPosition() const override { return position; }
    QUAT getRotation() const override { return rotation; }
    VC3 getOffsetPosition() const override { return position; }
    QUAT getOffsetRotation() const override { return rotation; }

    CollisionGroup getCollisionGroup() const override { return collisionGroup; }
    DominanceGroup getDominanceGroup() const override { return dominanceGroup; }
    std::int32_t getSolverIterationCount() const override { return solverIterations; }
    std::int32_t getVelocitySolverIterationCount() const override { return velocitySolverIterations; }
    void setContactVelocityThreshold(float threshold) override { contactThreshold = threshold; }
    float getContactVelocityThreshold() const override { return contactThreshold; }
    Containment getContainment() const override { return containment; }
    bool isDynamic() const override { return getActorType() == ActorTypeDynamic; }
    bool isStatic() const override { return getActorType() == ActorTypeStatic; }

    bool isPositionXEnabled() const override { return axes[0]; }
    bool isPositionYEnabled() const override { return axes[1]; }
    bool isPositionZEnabled() const override { return axes[2]; }
    bool isRotationXEnabled() const override { return axes[3]; }
    bool isRotationYEnabled() const override { return axes[4]; }
    bool isRotationZEnabled() const override { return axes[5]; }
    bool isSoftSyncEnabled() const override { return softSync; }
    void wakeUp() override {}
    void onEnabledChanged() override { ++enabledChanges; }

    void getJoints(qz::container::Vector<AbstractJointComponent*>&) const override {}
    void getConnectedBodies(qz::container::Vector<AbstractPhysicsComponent*>&, bool) const override {}
    bool isJointedTo(const base::InstanceBase*) const override { return false; }
    QUAT getInterpolatedRotation() const override { return rotation; }
    VC3 getInterpolatedPosition() const override { return position; }

    void setSyncedRotation(const QUAT& value) override { rotation = value; }
    void setSyncedPosition(const VC3& value) override { position = value; }
    const QUAT& getSyncedRotation() const override { return rotation; }
    const VC3& getSyncedPosition() const override { return position; }

    void requestBodyUpdate() override {}
    void ignoreCollisionWith(AbstractPhysicsComponent*, bool) override {}
    void ignoreCollisionWithUH(UH other, bool ignore) override
    {
        ignoredUH = other;
        ignored = ignore;
    }
    float getVelocityChange() const override { return 0.0f; }

    void setLinearVelocityImpl(const VC3& value) override { linearVelocity = value; }
    void setAngularVelocityImpl(const VC3& value) override { angularVelocity = value; }
    void setCollisionGroupImpl(CollisionGroup value) override { collisionGroup = value; }
    void setDominanceGroupImpl(DominanceGroup value) override { dominanceGroup = value; }
    void setContainmentImpl(Containment value) override { containment = value; }
    void setPhysicsMaterialInheritedImpl(bool value) override { materialInherited = value; }
    void setPhysicsMaterialTypeImpl(UH value) override { materialType = value; }
    void setFluidDrainImpl(bool value) override { fluidDrain = value; }
    void setGravityEnabledImpl(bool value) override { gravity = value; }
    void setContactModificationEnabledImpl(bool value) override { contactModification = value; }
    void setMassImpl(Mass value) override { mass = value; }
    void setPositionXEnabledImpl(bool value) override { axes[0] = value; }
    void setPositionYEnabledImpl(bool value) override { axes[1] = value; }
    void setPositionZEnabledImpl(bool value) override { axes[2] = value; }
    void setRotationXEnabledImpl(bool value) override { axes[3] = value; }
    void setRotationYEnabledImpl(bool value) override { axes[4] = value; }
    void setRotationZEnabledImpl(bool value) override { axes[5] = value; }
    void setSoftSyncEnabledImpl(bool value) override { softSync = value; }
    void setSolverIterationCountImpl(std::int32_t value) override { solverIterations = value; }
    void setVelocitySolverIterationCountImpl(std::int32_t value) override { velocitySolverIterations = value; }

    bool validateLinearDamping(float value) override { return !refuseDamping && value >= 0.0f; }
    void onLinearDampingChanged() override { ++dampingChanges; }
    void onPropertyChanged(std::int32_t) override { ++propertyChanges; }

    struct Force
    {
        VC3 value;
        ForceMode mode;
    };

    Mass mass = MassUndefined1;
    bool fluidDrain = false;
    bool gravity = true;
    bool contactModification = false;
    UH materialType;
    bool materialInherited = true;
    VC3 linearVelocity;
    VC3 angularVelocity;
    VC3 position;
    QUAT rotation{0.0f, 0.0f, 0.0f, 1.0f};
    CollisionGroup collisionGroup = CollisionGroup0;
    DominanceGroup dominanceGroup = DominanceGroup15;
    std::int32_t solverIterations = 4;
    std::int32_t velocitySolverIterations = 1;
    float contactThreshold = 0.0f;
    Containment containment = ContainmentAutoFit;
    bool axes[6] = {true, true, true, true, true, true};
    bool softSync = true;
    UH ignoredUH;
    bool ignored = true;
    bool refuseDamping = false;
    std::vector<Force> forces;
    int enabledChanges = 0;
    int dampingChanges = 0;
    int propertyChanges = 0;
};

} // namespace qz::engine::component::test
