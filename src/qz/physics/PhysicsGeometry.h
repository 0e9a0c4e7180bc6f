#pragma once

#include "platform/phys/Types.h"

namespace qz::physics {

/// A holder of one physics geometry value, so that every producer of a shape can hand a
/// geometry of any kind through one type and every consumer can pass the embedded value on
/// without copying. An object never owns the mesh its value points to.
class PhysicsGeometry
{
public:
    virtual ~PhysicsGeometry() = default;

    virtual const qz::platform::phys::Geometry& getPxGeometry() const = 0;
    virtual qz::platform::phys::Geometry& getPxGeometry() = 0;
    /// Copies every field of geometry, which must be of this object's kind (a geometry of
    /// another kind is ignored rather than written over the wrong layout).
    virtual void setPxGeometry(const qz::platform::phys::Geometry& geometry) = 0;
    virtual qz::platform::phys::GeometryType getGeometryType() const = 0;

    /// A default-constructed object of the kind that stands for type; null for planes,
    /// height fields and unknown types. The caller owns it.
    static PhysicsGeometry* createForType(qz::platform::phys::GeometryType type);
};

/// The kinds share their code: Value is the embedded geometry value.
template <typename Value, qz::platform::phys::GeometryType Kind>
class PhysicsGeometryOf : public PhysicsGeometry
{
public:
    const qz::platform::phys::Geometry& getPxGeometry() const override { return m_geometry; }
    qz::platform::phys::Geometry& getPxGeometry() override { return m_geometry; }
    void setPxGeometry(const qz::platform::phys::Geometry& geometry) override
    {
        if (geometry.type == Kind) {
            m_geometry = static_cast<const Value&>(geometry);
        }
    }
    qz::platform::phys::GeometryType getGeometryType() const override { return Kind; }

    /// The embedded value itself.
    Value& get() { return m_geometry; }
    const Value& get() const { return m_geometry; }

protected:
    PhysicsGeometryOf() = default;
    explicit PhysicsGeometryOf(const Value& value) : m_geometry(value) {}

    Value m_geometry;
};

} // namespace qz::physics
