#pragma once

#include "platform/phys/Types.h"

#include <cstdint>
#include <vector>

namespace qz::platform::phys {
class Actor;
class ParticleFluid;
}

namespace qz::physics {

class PhysicsGeometry;
class PhysicsMaterialHandle;
class PhysicsSceneHandle;
class PhysicsShape;

/// One physics actor with the wrappers of its shapes, in the actor's order. The actor's
/// user data points at this wrapper for the wrapper's life.
class PhysicsActor
{
public:
    /// Wraps actor and, for a rigid actor, each of its shapes.
    explicit PhysicsActor(qz::platform::phys::Actor* actor);
    /// Deletes the wrappers and clears the user data they set; the physics objects stay
    /// (for actors the physics library owns, such as a character's).
    ~PhysicsActor();

    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    // Creation answers null, silently, when the scene, geometry or material is missing or
    // the physics library refuses. Poses come in the physics convention (RotationBoundary.h).
    static PhysicsActor* createStatic(PhysicsSceneHandle* scene, const qz::platform::phys::Pose& pose,
                                      const PhysicsGeometry* geometry, PhysicsMaterialHandle* material,
                                      const qz::platform::phys::Pose& shapeOffset);
    static PhysicsActor* createDynamic(PhysicsSceneHandle* scene, const qz::platform::phys::Pose& pose,
                                       const PhysicsGeometry* geometry, PhysicsMaterialHandle* material,
                                       float density, const qz::platform::phys::Pose& shapeOffset);
    static PhysicsActor* createKinematic(PhysicsSceneHandle* scene, const qz::platform::phys::Pose& pose,
                                         const PhysicsGeometry* geometry, PhysicsMaterialHandle* material,
                                         float density, const qz::platform::phys::Pose& shapeOffset);
    /// The plane normal·x = distance.
    static PhysicsActor* createPlane(PhysicsSceneHandle* scene, const qz::platform::phys::V3& normal,
                                     float distance, PhysicsMaterialHandle* material);
    static PhysicsActor* createParticleFluid(PhysicsSceneHandle* scene, std::uint32_t maxParticles);

    /// A new shape with the flags simulation, query and visualisation, at localPose; null
    /// when the actor takes no shape.
    PhysicsShape* createShape(const PhysicsGeometry& geometry, PhysicsMaterialHandle& material,
                              const qz::platform::phys::Pose& localPose);
    /// Copies the first min(capacity, count) wrappers, fills the rest of the capacity with
    /// null and answers the number copied.
    std::uint32_t getShapes(PhysicsShape** buffer, std::uint32_t capacity) const;
    std::uint32_t getNbShapes() const { return static_cast<std::uint32_t>(m_shapes.size()); }
    /// Detaches a shape of this actor and deletes its wrapper; any other shape is left alone.
    void releaseShape(PhysicsShape* shape);
    /// Releases the physics actor with its shapes and deletes this wrapper.
    void release();

    qz::platform::phys::Actor* getPxActor() const { return m_actor; }
    /// The fluid this actor was made for, or null.
    qz::platform::phys::ParticleFluid* getParticleFluid() const;
    /// The wrapper held in a physics actor's user data, or null.
    static PhysicsActor* fromPxActor(const qz::platform::phys::Actor* actor);

    /// The owning body's handle (0 until a body sets it).
    std::uint32_t getOwner() const { return m_owner; }
    void setOwner(std::uint32_t owner) { m_owner = owner; }

private:
    void clearUserData();

    qz::platform::phys::Actor* m_actor;
    std::uint32_t m_owner = 0;
    std::vector<PhysicsShape*> m_shapes;
};

} // namespace qz::physics
