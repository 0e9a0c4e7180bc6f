#include "platform/phys/recording/RecordingCommon.h"

#include "platform/phys/Shape.h"
#include "platform/phys/recording/RecordingSdk.h"

#include <cstdio>

namespace qz::platform::phys::recording {

std::string text(float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

std::string text(const V3& v)
{
    return "(" + text(v.x) + "," + text(v.y) + "," + text(v.z) + ")";
}

std::string text(const Rot& r)
{
    return "(" + text(r.x) + "," + text(r.y) + "," + text(r.z) + "," + text(r.w) + ")";
}

std::string text(const Pose& p)
{
    return "q=" + text(p.q) + " p=" + text(p.p);
}

std::string text(const FilterWords& w)
{
    return "(" + std::to_string(w.w0) + "," + std::to_string(w.w1) + "," + std::to_string(w.w2) + "," +
           std::to_string(w.w3) + ")";
}

std::string text(bool b)
{
    return b ? "true" : "false";
}

std::string text(const DoubleV3& v)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%g,%g,%g)", v.x, v.y, v.z);
    return buffer;
}


std::string text(const Geometry& g)
{
    switch (g.type) {
    case GeometryType::Sphere:
        return "sphere(" + text(static_cast<const SphereGeometry&>(g).radius) + ")";
    case GeometryType::Plane: {
        const auto& plane = static_cast<const PlaneGeometry&>(g);
        return "plane(" + text(plane.normal) + "," + text(plane.d) + ")";
    }
    case GeometryType::Capsule: {
        const auto& capsule = static_cast<const CapsuleGeometry&>(g);
        return "capsule(" + text(capsule.radius) + "," + text(capsule.halfHeight) + ")";
    }
    case GeometryType::Box:
        return "box" + text(static_cast<const BoxGeometry&>(g).halfExtents);
    case GeometryType::ConvexMesh: {
        const auto& convex = static_cast<const ConvexMeshGeometry&>(g);
        return "convex(" + nameOf(convex.mesh) + "," + text(convex.scale.scale) + "," + text(convex.scale.rotation) +
               ")";
    }
    case GeometryType::TriangleMesh: {
        const auto& mesh = static_cast<const TriangleMeshGeometry&>(g);
        return "triangles(" + nameOf(mesh.mesh) + "," + text(mesh.scale.scale) + "," + text(mesh.scale.rotation) +
               ",flags=" + std::to_string(mesh.flags) + ")";
    }
    default:
        return "invalid";
    }
}

bool knownKind(const Geometry& g)
{
    return g.type >= GeometryType::Sphere && g.type <= GeometryType::TriangleMesh;
}

Owned::Owned(RecSdk& sdk) : owner(sdk)
{
    owner.objects.insert(this);
}

Owned::~Owned()
{
    owner.objects.erase(this);
}

} // namespace qz::platform::phys::recording
