#include "qz/physics/PhysicsBoxGeometry.h"
#include "qz/physics/PhysicsCapsuleGeometry.h"
#include "qz/physics/PhysicsConvexMeshGeometry.h"
#include "qz/physics/PhysicsSphereGeometry.h"
#include "qz/physics/PhysicsTriangleMeshGeometry.h"

namespace qz::physics {

using qz::platform::phys::GeometryType;

PhysicsGeometry* PhysicsGeometry::createForType(GeometryType type)
{
    switch (type) {
    case GeometryType::Sphere:
        return new PhysicsSphereGeometry();
    case GeometryType::Capsule:
        return new PhysicsCapsuleGeometry();
    case GeometryType::Box:
        return new PhysicsBoxGeometry();
    case GeometryType::ConvexMesh:
        return new PhysicsConvexMeshGeometry();
    case GeometryType::TriangleMesh:
        return new PhysicsTriangleMeshGeometry();
    default:
        return nullptr;
    }
}

} // namespace qz::physics
