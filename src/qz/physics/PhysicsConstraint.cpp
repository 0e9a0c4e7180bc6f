#include "qz/physics/PhysicsConstraint.h"

#include "platform/phys/Joint.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/World.h"
#include "qz/physics/PhysicsActor.h"
#include "qz/physics/PhysicsSceneHandle.h"

namespace qz::physics {

PhysicsConstraint* PhysicsConstraint::create(PhysicsSceneHandle* scene, PhysicsActor* actor0, PhysicsActor* actor1,
                                             qz::platform::phys::RowGenerator& connector, std::uint32_t dataSize)
{
    if (scene == nullptr || scene->getPxScene() == nullptr) {
        return nullptr;
    }
    qz::platform::phys::CustomConstraint* constraint = scene->getPxScene()->sdk().createCustomConstraint(
        actor0 != nullptr ? actor0->getPxActor() : nullptr, actor1 != nullptr ? actor1->getPxActor() : nullptr,
        connector, dataSize);
    return constraint != nullptr ? new PhysicsConstraint(constraint) : nullptr;
}

void PhysicsConstraint::release()
{
    m_constraint->release();
    delete this;
}

} // namespace qz::physics
