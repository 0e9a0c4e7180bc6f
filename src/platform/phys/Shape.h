#pragma once

#include "platform/phys/Types.h"

#include <cstdint>

namespace qz::platform::phys {

class Actor;

/// Friction and restitution of a surface. Ends with release().
class Material
{
public:
    virtual float staticFriction() const = 0;
    virtual float dynamicFriction() const = 0;
    virtual float restitution() const = 0;
    virtual void setFrictionCombine(CombineMode mode) = 0;
    virtual void setRestitutionCombine(CombineMode mode) = 0;
    virtual void release() = 0;

protected:
    virtual ~Material() = default;
};

/// A cooked mesh, shared by the shapes that use it: reference-counted.
class CookedMesh
{
public:
    virtual void addRef() = 0;
    /// Drops one reference; the mesh goes with the last.
    virtual void release() = 0;
    virtual std::uint32_t vertexCount() const = 0;

protected:
    virtual ~CookedMesh() = default;
};

class ConvexMesh : public CookedMesh
{
};

class TriangleMesh : public CookedMesh
{
public:
    virtual std::uint32_t triangleCount() const = 0;
};

/// A hit of a ray against one shape.
struct ShapeRayHit
{
    V3 position;
    V3 normal;
    float distance = 0.0f;
};

/// One geometry attached to an actor, with its materials, filter words and flags.
class Shape
{
public:
    /// The shape's geometry (serves reading a shape's geometry back).
    virtual AnyGeometry geometry() const = 0;
    /// Replaces the geometry; a geometry the shape cannot take is refused (false).
    virtual bool setGeometry(const Geometry& geometry) = 0;
    /// Pose relative to the actor.
    virtual Pose localPose() const = 0;
    virtual void setLocalPose(const Pose& pose) = 0;
    /// The actor's pose composed with the local pose.
    virtual Pose worldPose() const = 0;
    virtual void setMaterials(Material* const* materials, std::uint16_t count) = 0;
    virtual FilterWords simulationFilter() const = 0;
    virtual void setSimulationFilter(const FilterWords& words) = 0;
    virtual FilterWords queryFilter() const = 0;
    virtual void setQueryFilter(const FilterWords& words) = 0;
    /// ShapeFlags bits.
    virtual std::uint8_t flags() const = 0;
    virtual void setFlag(std::uint8_t flag, bool on) = 0;
    /// The actor the shape is attached to; null once detached.
    virtual Actor* actor() const = 0;
    virtual void* userData() const = 0;
    virtual void setUserData(void* data) = 0;
    /// A ray against this shape alone; false when it misses.
    virtual bool raycast(const V3& origin, const V3& direction, float distance, ShapeRayHit& hit) const = 0;

protected:
    virtual ~Shape() = default;
};

} // namespace qz::platform::phys
