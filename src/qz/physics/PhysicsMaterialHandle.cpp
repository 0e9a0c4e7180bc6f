#include "qz/physics/PhysicsMaterialHandle.h"

#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "qz/physics/PhysicsSceneHandle.h"

namespace qz::physics {

PhysicsMaterialHandle* PhysicsMaterialHandle::create(PhysicsSceneHandle* scene, float staticFriction,
                                                     float dynamicFriction, float restitution)
{
    if (scene == nullptr || scene->getPxScene() == nullptr) {
        return nullptr;
    }
    qz::platform::phys::Material* material =
        scene->getPxScene()->sdk().createMaterial(staticFriction, dynamicFriction, restitution);
    return material != nullptr ? new PhysicsMaterialHandle(material) : nullptr;
}

void PhysicsMaterialHandle::release()
{
    m_material->release();
    delete this;
}

} // namespace qz::physics
