#include "qz/physics/PhysicsActor.h"

#include "platform/phys/Actor.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "qz/physics/PhysicsGeometry.h"
#include "qz/physics/PhysicsMaterialHandle.h"
#include "qz/physics/PhysicsSceneHandle.h"
#include "qz/physics/PhysicsShape.h"

#include <algorithm>

namespace qz::physics {

namespace phys = qz::platform::phys;

namespace {

/// The physics object of the scene, or null.
phys::Sdk* sdkOf(PhysicsSceneHandle* scene)
{
    return scene != nullptr && scene->getPxScene() != nullptr ? &scene->getPxScene()->sdk() : nullptr;
}

PhysicsActor* wrap(phys::Actor* actor)
{
    return actor != nullptr ? new PhysicsActor(actor) : nullptr;
}

/// The one-shape creations: the same checks, then the physics object's operation.
template <typename Create>
PhysicsActor* createWithShape(PhysicsSceneHandle* scene, const PhysicsGeometry* geometry,
                              PhysicsMaterialHandle* material, Create create)
{
    phys::Sdk* sdk = sdkOf(scene);
    if (sdk == nullptr || geometry == nullptr || material == nullptr || material->getPxMaterial() == nullptr) {
        return nullptr;
    }
    return wrap(create(*sdk, geometry->getPxGeometry(), *material->getPxMaterial()));
}

} // namespace

PhysicsActor::PhysicsActor(phys::Actor* actor) : m_actor(actor)
{
    m_actor->setUserData(this);
    if (m_actor->isRigid()) {
        const std::uint32_t count = m_actor->shapeCount();
        std::vector<phys::Shape*> shapes(count);
        const std::uint32_t read = m_actor->shapes(shapes.data(), count);
        m_shapes.reserve(read);
        for (std::uint32_t i = 0; i < read; ++i) {
            m_shapes.push_back(new PhysicsShape(shapes[i]));
        }
    }
}

PhysicsActor::~PhysicsActor()
{
    if (m_actor != nullptr) {
        clearUserData();
    }
    for (PhysicsShape* shape : m_shapes) {
        delete shape;
    }
}

void PhysicsActor::clearUserData()
{
    for (PhysicsShape* shape : m_shapes) {
        shape->getPxShape()->setUserData(nullptr);
    }
    m_actor->setUserData(nullptr);
}

PhysicsActor* PhysicsActor::createStatic(PhysicsSceneHandle* scene, const phys::Pose& pose,
                                         const PhysicsGeometry* geometry, PhysicsMaterialHandle* material,
                                         const phys::Pose& shapeOffset)
{
    return createWithShape(scene, geometry, material, [&](phys::Sdk& sdk, const phys::Geometry& g, phys::Material& m) {
        return sdk.createStatic(pose, g, m, shapeOffset);
    });
}

PhysicsActor* PhysicsActor::createDynamic(PhysicsSceneHandle* scene, const phys::Pose& pose,
                                          const PhysicsGeometry* geometry, PhysicsMaterialHandle* material,
                                          float density, const phys::Pose& shapeOffset)
{
    return createWithShape(scene, geometry, material,
                           [&](phys::Sdk& sdk, const phys::Geometry& g, phys::Material& m) -> phys::Actor* {
                               return sdk.createDynamic(pose, g, m, density, shapeOffset);
                           });
}

PhysicsActor* PhysicsActor::createKinematic(PhysicsSceneHandle* scene, const phys::Pose& pose,
                                            const PhysicsGeometry* geometry, PhysicsMaterialHandle* material,
                                            float density, const phys::Pose& shapeOffset)
{
    return createWithShape(scene, geometry, material,
                           [&](phys::Sdk& sdk, const phys::Geometry& g, phys::Material& m) -> phys::Actor* {
                               return sdk.createKinematic(pose, g, m, density, shapeOffset);
                           });
}

PhysicsActor* PhysicsActor::createPlane(PhysicsSceneHandle* scene, const phys::V3& normal, float distance,
                                        PhysicsMaterialHandle* material)
{
    phys::Sdk* sdk = sdkOf(scene);
    if (sdk == nullptr || material == nullptr || material->getPxMaterial() == nullptr) {
        return nullptr;
    }
    return wrap(sdk->createPlane(normal, distance, *material->getPxMaterial()));
}

PhysicsActor* PhysicsActor::createParticleFluid(PhysicsSceneHandle* scene, std::uint32_t maxParticles)
{
    phys::Sdk* sdk = sdkOf(scene);
    return sdk != nullptr ? wrap(sdk->createParticleFluid(maxParticles)) : nullptr;
}

PhysicsShape* PhysicsActor::createShape(const PhysicsGeometry& geometry, PhysicsMaterialHandle& material,
                                        const phys::Pose& localPose)
{
    if (material.getPxMaterial() == nullptr) {
        return nullptr;
    }
    phys::Shape* shape = m_actor->createShape(
        geometry.getPxGeometry(), *material.getPxMaterial(),
        phys::ShapeFlags::Simulation | phys::ShapeFlags::Query | phys::ShapeFlags::Visualisation);
    if (shape == nullptr) {
        return nullptr;
    }
    shape->setLocalPose(localPose);
    auto* wrapper = new PhysicsShape(shape);
    m_shapes.push_back(wrapper);
    return wrapper;
}

std::uint32_t PhysicsActor::getShapes(PhysicsShape** buffer, std::uint32_t capacity) const
{
    const std::uint32_t count = std::min(capacity, getNbShapes());
    std::copy(m_shapes.begin(), m_shapes.begin() + count, buffer);
    std::fill(buffer + count, buffer + capacity, nullptr);
    return count;
}

void PhysicsActor::releaseShape(PhysicsShape* shape)
{
    auto found = std::find(m_shapes.begin(), m_shapes.end(), shape);
    if (found == m_shapes.end()) {
        return;
    }
    m_shapes.erase(found);
    phys::Shape* pxShape = shape->getPxShape();
    pxShape->setUserData(nullptr);
    m_actor->detachShape(*pxShape);
    delete shape;
}

void PhysicsActor::release()
{
    clearUserData();
    m_actor->release();
    m_actor = nullptr;
    delete this;
}

phys::ParticleFluid* PhysicsActor::getParticleFluid() const
{
    return m_actor->asFluid();
}

PhysicsActor* PhysicsActor::fromPxActor(const phys::Actor* actor)
{
    return actor != nullptr ? static_cast<PhysicsActor*>(actor->userData()) : nullptr;
}

} // namespace qz::physics
