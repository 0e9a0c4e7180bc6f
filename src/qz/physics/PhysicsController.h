#pragma once

namespace qz::platform::phys {
class Controller;
}

namespace qz::physics {

class PhysicsActor;

/// One character controller with a wrapper of its own actor (which the controller owns).
class PhysicsController
{
public:
    explicit PhysicsController(qz::platform::phys::Controller* controller);
    /// Deletes the actor wrapper (not the actor) and this wrapper; the controller stays.
    ~PhysicsController();

    PhysicsController(const PhysicsController&) = delete;
    PhysicsController& operator=(const PhysicsController&) = delete;

    /// Releases the controller, with its actor, and deletes this wrapper.
    void release();

    qz::platform::phys::Controller* getPxController() const { return m_controller; }
    PhysicsActor* getActor() const { return m_actor; }

private:
    qz::platform::phys::Controller* m_controller;
    PhysicsActor* m_actor;
};

} // namespace qz::physics
