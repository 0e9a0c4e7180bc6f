#include "qz/physics/PhysicsController.h"

#include "platform/phys/Controller.h"
#include "qz/physics/PhysicsActor.h"

namespace qz::physics {

PhysicsController::PhysicsController(qz::platform::phys::Controller* controller)
    : m_controller(controller), m_actor(controller->actor() != nullptr ? new PhysicsActor(controller->actor()) : nullptr)
{
}

PhysicsController::~PhysicsController()
{
    delete m_actor;
}

void PhysicsController::release()
{
    // The actor wrapper goes first, while the actor it clears the user data of still exists.
    delete m_actor;
    m_actor = nullptr;
    m_controller->release();
    delete this;
}

} // namespace qz::physics
