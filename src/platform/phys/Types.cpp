#include "platform/phys/Types.h"


namespace qz::platform::phys {

V3 rotate(const Rot& r, const V3& v)
{
    // v + 2w(u × v) + 2u × (u × v), u the vector part.
    const V3 t{2.0f * (r.y * v.z - r.z * v.y), 2.0f * (r.z * v.x - r.x * v.z), 2.0f * (r.x * v.y - r.y * v.x)};
    return V3{v.x + r.w * t.x + (r.y * t.z - r.z * t.y), v.y + r.w * t.y + (r.z * t.x - r.x * t.z),
              v.z + r.w * t.z + (r.x * t.y - r.y * t.x)};
}

Rot multiply(const Rot& a, const Rot& b)
{
    return Rot{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
               a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Pose compose(const Pose& a, const Pose& b)
{
    const V3 moved = rotate(a.q, b.p);
    return Pose{multiply(a.q, b.q), V3{a.p.x + moved.x, a.p.y + moved.y, a.p.z + moved.z}};
}

AnyGeometry::AnyGeometry(const Geometry& g)
{
    switch (g.type) {
    case GeometryType::Sphere:
        value_ = static_cast<const SphereGeometry&>(g);
        break;
    case GeometryType::Plane:
        value_ = static_cast<const PlaneGeometry&>(g);
        break;
    case GeometryType::Capsule:
        value_ = static_cast<const CapsuleGeometry&>(g);
        break;
    case GeometryType::Box:
        value_ = static_cast<const BoxGeometry&>(g);
        break;
    case GeometryType::ConvexMesh:
        value_ = static_cast<const ConvexMeshGeometry&>(g);
        break;
    case GeometryType::TriangleMesh:
        value_ = static_cast<const TriangleMeshGeometry&>(g);
        break;
    default:
        break;
    }
}

const Geometry& AnyGeometry::get() const
{
    return std::visit([](const auto& value) -> const Geometry& { return value; }, value_);
}

} // namespace qz::platform::phys
