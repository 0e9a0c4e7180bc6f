#include "qz/physics/PhysicsShape.h"

#include "platform/phys/Actor.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "qz/physics/PhysicsActor.h"
#include "qz/physics/PhysicsGeometry.h"
#include "qz/physics/PhysicsMaterialHandle.h"

namespace qz::physics {

namespace phys = qz::platform::phys;

PhysicsShape::PhysicsShape(phys::Shape* shape) : m_shape(shape)
{
    m_shape->setUserData(this);
}

PhysicsShape::~PhysicsShape()
{
    delete m_geometry;
}

PhysicsGeometry* PhysicsShape::getGeometry()
{
    const phys::AnyGeometry current = m_shape->geometry();
    if (m_geometry != nullptr && m_geometry->getGeometryType() != current.type()) {
        delete m_geometry;
        m_geometry = nullptr;
    }
    if (m_geometry == nullptr) {
        m_geometry = PhysicsGeometry::createForType(current.type());
    }
    if (m_geometry != nullptr) {
        m_geometry->setPxGeometry(current.get());
    }
    return m_geometry;
}

void PhysicsShape::setGeometry(const PhysicsGeometry& geometry)
{
    m_shape->setGeometry(geometry.getPxGeometry());
}

void PhysicsShape::setMaterial(PhysicsMaterialHandle* material)
{
    m_materials.assign(1, material);
    phys::Material* pxMaterial = material != nullptr ? material->getPxMaterial() : nullptr;
    if (pxMaterial != nullptr) {
        m_shape->setMaterials(&pxMaterial, 1);
    }
}

std::uint32_t PhysicsShape::getMaterials(PhysicsMaterialHandle** buffer) const
{
    buffer[0] = m_materials.empty() ? nullptr : m_materials.front();
    return m_materials.empty() ? 0 : 1;
}

PhysicsActor* PhysicsShape::getActor() const
{
    return PhysicsActor::fromPxActor(m_shape->actor());
}

void PhysicsShape::release()
{
    if (PhysicsActor* actor = getActor()) {
        actor->releaseShape(this);
    }
}

bool PhysicsShape::overlaps(const PhysicsGeometry& geometry, const phys::Pose& pose) const
{
    phys::Actor* actor = m_shape->actor();
    if (actor == nullptr) {
        return false;
    }
    const phys::Pose where = phys::compose(actor->pose(), m_shape->localPose());
    return actor->sdk().overlap(m_shape->geometry().get(), where, geometry.getPxGeometry(), pose);
}

PhysicsShape* PhysicsShape::fromPxShape(const phys::Shape* shape)
{
    return shape != nullptr ? static_cast<PhysicsShape*>(shape->userData()) : nullptr;
}

} // namespace qz::physics
