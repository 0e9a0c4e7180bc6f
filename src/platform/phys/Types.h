#pragma once

#include <cstdint>
#include <variant>

namespace qz::platform::phys {

class ConvexMesh;
class TriangleMesh;

/// A vector in the physics world.
struct V3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

/// A rotation in the textbook quaternion convention (w the scalar part). It is not the
/// engine's quaternion: crossings go through RotationBoundary.h only.
struct Rot
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

/// A rigid transform: the rotation, then the position.
struct Pose
{
    Rot q;
    V3 p;
};

/// Rotates v by the unit rotation r (textbook convention).
V3 rotate(const Rot& r, const V3& v);
/// The Hamilton product a ⊗ b.
Rot multiply(const Rot& a, const Rot& b);
/// The pose of b's frame seen from the frame that holds a: a applied after b.
Pose compose(const Pose& a, const Pose& b);

/// An axis-aligned box.
struct Bounds
{
    V3 min;
    V3 max;
};

/// The four filter words of a shape (simulation or query).
struct FilterWords
{
    std::uint32_t w0 = 0;
    std::uint32_t w1 = 0;
    std::uint32_t w2 = 0;
    std::uint32_t w3 = 0;
};

/// Kinds of geometry; the numbers are data and keep their values.
enum class GeometryType : std::int32_t
{
    Sphere = 0,
    Plane = 1,
    Capsule = 2,
    Box = 3,
    ConvexMesh = 4,
    TriangleMesh = 5,
    HeightField = 6,
    Invalid = -1,
};

/// A geometry value: every kind starts with its type word, so a reference to the base is
/// a reference to the whole value.
struct Geometry
{
    GeometryType type = GeometryType::Invalid;

protected:
    explicit Geometry(GeometryType kind) : type(kind) {}
};

struct SphereGeometry : Geometry
{
    float radius = 0.0f;

    SphereGeometry() : Geometry(GeometryType::Sphere) {}
    explicit SphereGeometry(float r) : Geometry(GeometryType::Sphere), radius(r) {}
};

/// The plane n·x + d = 0, in the frame of the actor's pose when used as a shape.
struct PlaneGeometry : Geometry
{
    V3 normal{1.0f, 0.0f, 0.0f};
    float d = 0.0f;

    PlaneGeometry() : Geometry(GeometryType::Plane) {}
    PlaneGeometry(const V3& n, float distance) : Geometry(GeometryType::Plane), normal(n), d(distance) {}
};

/// A capsule along its local x axis.
struct CapsuleGeometry : Geometry
{
    float radius = 0.0f;
    float halfHeight = 0.0f;

    CapsuleGeometry() : Geometry(GeometryType::Capsule) {}
    CapsuleGeometry(float r, float h) : Geometry(GeometryType::Capsule), radius(r), halfHeight(h) {}
};

struct BoxGeometry : Geometry
{
    V3 halfExtents;

    BoxGeometry() : Geometry(GeometryType::Box) {}
    explicit BoxGeometry(const V3& half) : Geometry(GeometryType::Box), halfExtents(half) {}
};

/// Scale of a mesh along the axes of a rotated frame.
struct MeshScale
{
    V3 scale{1.0f, 1.0f, 1.0f};
    Rot rotation;
};

/// A cooked convex mesh; the geometry does not own it.
struct ConvexMeshGeometry : Geometry
{
    MeshScale scale;
    ConvexMesh* mesh = nullptr;

    ConvexMeshGeometry() : Geometry(GeometryType::ConvexMesh) {}
    ConvexMeshGeometry(ConvexMesh* m, const MeshScale& s) : Geometry(GeometryType::ConvexMesh), scale(s), mesh(m) {}
};

/// A cooked triangle mesh; the geometry does not own it.
struct TriangleMeshGeometry : Geometry
{
    /// Flag: the triangles collide from both sides.
    static constexpr std::uint8_t DOUBLE_SIDED = 0x2;

    MeshScale scale;
    std::uint8_t flags = 0;
    TriangleMesh* mesh = nullptr;

    TriangleMeshGeometry() : Geometry(GeometryType::TriangleMesh) {}
    TriangleMeshGeometry(TriangleMesh* m, const MeshScale& s, std::uint8_t f)
        : Geometry(GeometryType::TriangleMesh), scale(s), flags(f), mesh(m)
    {
    }
};

/// A copy of a geometry of any kind (what a shape answers).
class AnyGeometry
{
public:
    AnyGeometry() = default;
    /// Copies g; a geometry of no known kind leaves an Invalid value.
    explicit AnyGeometry(const Geometry& g);

    GeometryType type() const { return get().type; }
    const Geometry& get() const;
    /// The value as its kind; only for the kind type() answers.
    const SphereGeometry& sphere() const { return std::get<SphereGeometry>(value_); }
    const PlaneGeometry& plane() const { return std::get<PlaneGeometry>(value_); }
    const CapsuleGeometry& capsule() const { return std::get<CapsuleGeometry>(value_); }
    const BoxGeometry& box() const { return std::get<BoxGeometry>(value_); }
    const ConvexMeshGeometry& convexMesh() const { return std::get<ConvexMeshGeometry>(value_); }
    const TriangleMeshGeometry& triangleMesh() const { return std::get<TriangleMeshGeometry>(value_); }

private:
    struct Invalid : Geometry
    {
        Invalid() : Geometry(GeometryType::Invalid) {}
    };
    std::variant<Invalid, SphereGeometry, PlaneGeometry, CapsuleGeometry, BoxGeometry, ConvexMeshGeometry,
                 TriangleMeshGeometry>
        value_;
};

/// How a force is applied; the numbers are data.
enum class ForceMode : std::uint8_t
{
    Force = 0,
    Impulse = 1,
    VelocityChange = 2,
    Acceleration = 3,
};

/// Shape flags; "11" (simulation, query, visualisation) keeps its meaning.
namespace ShapeFlags {
constexpr std::uint8_t Simulation = 1;
constexpr std::uint8_t Query = 2;
constexpr std::uint8_t Trigger = 4;
constexpr std::uint8_t Visualisation = 8;
} // namespace ShapeFlags

/// Pair flags the filter shader answers.
namespace PairFlags {
constexpr std::uint16_t Solve = 0x1;
constexpr std::uint16_t Modify = 0x2;
constexpr std::uint16_t TouchFound = 0x4;
constexpr std::uint16_t TouchPersists = 0x8;
constexpr std::uint16_t TouchLost = 0x10;
constexpr std::uint16_t ContactPoints = 0x200;
constexpr std::uint16_t DetectDiscrete = 0x400;
} // namespace PairFlags

/// What the filter shader decides for a pair.
namespace FilterResult {
constexpr std::uint16_t Default = 0;
constexpr std::uint16_t Kill = 1;
constexpr std::uint16_t Suppress = 2;
constexpr std::uint16_t Callback = 4;
} // namespace FilterResult

/// Object attributes the filter shader receives.
namespace FilterAttributes {
constexpr std::uint32_t Kinematic = 0x10;
constexpr std::uint32_t Trigger = 0x20;
} // namespace FilterAttributes

/// Joint and constraint flags.
namespace ConstraintFlags {
constexpr std::uint16_t Broken = 1;
constexpr std::uint16_t Collision = 8;
constexpr std::uint16_t Visualisation = 32;
constexpr std::uint16_t DriveLimitsAsForces = 64;
} // namespace ConstraintFlags

/// How two materials' values combine (the higher mode wins).
enum class CombineMode : std::uint8_t
{
    Average = 0,
    Min = 1,
    Multiply = 2,
    Max = 3,
};

/// Actor flags.
enum class ActorFlag : std::uint8_t
{
    Visualisation = 1,
    DisableGravity = 2,
};

/// Kinds of actors; also bits of World::actors' kind mask.
enum class ActorKind : std::uint8_t
{
    Static = 1,
    Dynamic = 2,
    ParticleFluid = 4,
};

} // namespace qz::platform::phys
