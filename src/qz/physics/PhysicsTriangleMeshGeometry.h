#pragma once

#include "qz/physics/PhysicsGeometry.h"

namespace qz::physics {

/// Unit scale, identity scale rotation, flags 0 and no mesh until a value is written.
class PhysicsTriangleMeshGeometry
    : public PhysicsGeometryOf<qz::platform::phys::TriangleMeshGeometry,
                               qz::platform::phys::GeometryType::TriangleMesh>
{
public:
    PhysicsTriangleMeshGeometry() = default;
};

} // namespace qz::physics
