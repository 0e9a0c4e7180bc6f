#pragma once

#include "platform/phys/Types.h"

#include <cstdint>
#include <vector>

namespace qz::platform::phys {
class Shape;
}

namespace qz::physics {

class PhysicsActor;
class PhysicsGeometry;
class PhysicsMaterialHandle;

/// One physics shape with a cached geometry object and the materials last set on it. The
/// shape's user data points at this wrapper for the wrapper's life.
class PhysicsShape
{
public:
    explicit PhysicsShape(qz::platform::phys::Shape* shape);
    /// Deletes the cached geometry object.
    ~PhysicsShape();

    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    /// The shape's current geometry in the cached object, which is replaced when the kind
    /// changed; null for planes and height fields. The object stays owned by the shape.
    PhysicsGeometry* getGeometry();
    void setGeometry(const PhysicsGeometry& geometry);
    /// The material list becomes exactly this one material.
    void setMaterial(PhysicsMaterialHandle* material);
    /// Copies at most one material (null when there is none); answers the number copied.
    std::uint32_t getMaterials(PhysicsMaterialHandle** buffer) const;
    /// The wrapper of the shape's actor, or null.
    PhysicsActor* getActor() const;
    /// Asks the actor to release this shape (which deletes this wrapper).
    void release();
    /// Whether the shape, where its actor puts it, overlaps geometry at pose.
    bool overlaps(const PhysicsGeometry& geometry, const qz::platform::phys::Pose& pose) const;

    qz::platform::phys::Shape* getPxShape() const { return m_shape; }
    /// The wrapper held in a physics shape's user data, or null.
    static PhysicsShape* fromPxShape(const qz::platform::phys::Shape* shape);

    /// The handle of the component that owns a trigger shape (0 until one sets it).
    std::uint32_t getOwner() const { return m_owner; }
    void setOwner(std::uint32_t owner) { m_owner = owner; }

private:
    qz::platform::phys::Shape* m_shape;
    PhysicsGeometry* m_geometry = nullptr;
    std::vector<PhysicsMaterialHandle*> m_materials;
    std::uint32_t m_owner = 0;
};

} // namespace qz::physics
