#pragma once

#include "qz/physics/PhysicsGeometry.h"

namespace qz::physics {

class PhysicsSphereGeometry
    : public PhysicsGeometryOf<qz::platform::phys::SphereGeometry, qz::platform::phys::GeometryType::Sphere>
{
public:
    PhysicsSphereGeometry() = default;
    explicit PhysicsSphereGeometry(float radius) : PhysicsGeometryOf(qz::platform::phys::SphereGeometry(radius)) {}
};

} // namespace qz::physics
