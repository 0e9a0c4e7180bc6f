#pragma once

#include "qz/physics/PhysicsGeometry.h"

namespace qz::physics {

class PhysicsBoxGeometry
    : public PhysicsGeometryOf<qz::platform::phys::BoxGeometry, qz::platform::phys::GeometryType::Box>
{
public:
    PhysicsBoxGeometry() = default;
    explicit PhysicsBoxGeometry(const qz::platform::phys::V3& halfExtents)
        : PhysicsGeometryOf(qz::platform::phys::BoxGeometry(halfExtents))
    {
    }
};

} // namespace qz::physics
