#pragma once

namespace qz::platform::phys {
class World;
}

namespace qz::physics {

class PhysicsActor;

/// The simulated world of a physics scene; every actor, joint, constraint and material of
/// the scene is made by that world's physics object.
class PhysicsSceneHandle
{
public:
    explicit PhysicsSceneHandle(qz::platform::phys::World* scene) : m_scene(scene) {}

    qz::platform::phys::World* getPxScene() const { return m_scene; }
    void addActor(PhysicsActor& actor);
    /// Starts a step of the given length.
    void simulate(float seconds);

private:
    qz::platform::phys::World* m_scene;
};

} // namespace qz::physics
