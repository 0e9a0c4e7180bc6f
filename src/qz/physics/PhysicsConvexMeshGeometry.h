#pragma once

#include "qz/physics/PhysicsGeometry.h"

namespace qz::physics {

/// Unit scale, identity scale rotation and no mesh until a value is written.
class PhysicsConvexMeshGeometry
    : public PhysicsGeometryOf<qz::platform::phys::ConvexMeshGeometry, qz::platform::phys::GeometryType::ConvexMesh>
{
public:
    PhysicsConvexMeshGeometry() = default;
};

} // namespace qz::physics
