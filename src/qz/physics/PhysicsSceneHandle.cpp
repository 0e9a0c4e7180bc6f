#include "qz/physics/PhysicsSceneHandle.h"

#include "platform/phys/World.h"
#include "qz/physics/PhysicsActor.h"

namespace qz::physics {

void PhysicsSceneHandle::addActor(PhysicsActor& actor)
{
    m_scene->add(*actor.getPxActor());
}

void PhysicsSceneHandle::simulate(float seconds)
{
    m_scene->simulate(seconds);
}

} // namespace qz::physics
