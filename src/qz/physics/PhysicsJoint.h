#pragma once

#include "platform/phys/Types.h"

#include <cstdint>

namespace qz::platform::phys {
class Joint;
class SixAxisJoint;
class DistanceJoint;
class BallJoint;
}

namespace qz::physics {

class PhysicsActor;
class PhysicsSceneHandle;

/// One physics joint. The joint's user data points at this wrapper for the wrapper's life.
class PhysicsJoint
{
public:
    explicit PhysicsJoint(qz::platform::phys::Joint* joint);

    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    // Joints between actor0 and actor1, each frame relative to its actor. A null actor, or
    // one that is not rigid, stands for the world. The new joint reads its drive limits as
    // impulses (constraint flag 64 cleared). Null, silently, when the library refuses.
    static PhysicsJoint* createD6(PhysicsSceneHandle* scene, PhysicsActor* actor0,
                                  const qz::platform::phys::Pose& frame0, PhysicsActor* actor1,
                                  const qz::platform::phys::Pose& frame1);
    static PhysicsJoint* createDistance(PhysicsSceneHandle* scene, PhysicsActor* actor0,
                                        const qz::platform::phys::Pose& frame0, PhysicsActor* actor1,
                                        const qz::platform::phys::Pose& frame1);
    static PhysicsJoint* createSpherical(PhysicsSceneHandle* scene, PhysicsActor* actor0,
                                         const qz::platform::phys::Pose& frame0, PhysicsActor* actor1,
                                         const qz::platform::phys::Pose& frame1);

    void setActors(PhysicsActor* actor0, PhysicsActor* actor1);
    /// The wrappers of the joint's actors, null where there is none.
    void getActors(PhysicsActor*& actor0, PhysicsActor*& actor1) const;
    /// Wakes the joint's dynamic bodies, releases the joint and deletes this wrapper.
    void release();

    qz::platform::phys::Joint* getPxJoint() const { return m_joint; }
    /// The joint as its kind, or null when it is of another kind.
    qz::platform::phys::SixAxisJoint* getD6Joint() const;
    qz::platform::phys::DistanceJoint* getDistanceJoint() const;
    qz::platform::phys::BallJoint* getSphericalJoint() const;
    /// The wrapper held in a physics joint's user data, or null.
    static PhysicsJoint* fromPxJoint(const qz::platform::phys::Joint* joint);

    /// The handle of the joint component that owns the joint (0 until one sets it).
    std::uint32_t getOwner() const { return m_owner; }
    void setOwner(std::uint32_t owner) { m_owner = owner; }

private:
    ~PhysicsJoint() = default;

    qz::platform::phys::Joint* m_joint;
    std::uint32_t m_owner = 0;
};

} // namespace qz::physics
