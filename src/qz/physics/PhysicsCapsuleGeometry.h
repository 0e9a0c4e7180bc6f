#pragma once

#include "qz/physics/PhysicsGeometry.h"

namespace qz::physics {

/// A capsule along its local x axis.
class PhysicsCapsuleGeometry
    : public PhysicsGeometryOf<qz::platform::phys::CapsuleGeometry, qz::platform::phys::GeometryType::Capsule>
{
public:
    PhysicsCapsuleGeometry() = default;
    PhysicsCapsuleGeometry(float radius, float halfHeight)
        : PhysicsGeometryOf(qz::platform::phys::CapsuleGeometry(radius, halfHeight))
    {
    }
};

} // namespace qz::physics
