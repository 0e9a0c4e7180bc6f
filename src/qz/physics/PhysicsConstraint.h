#pragma once

#include <cstdint>

namespace qz::platform::phys {
class CustomConstraint;
class RowGenerator;
}

namespace qz::physics {

class PhysicsActor;
class PhysicsSceneHandle;

/// One custom constraint, whose rows the connector writes.
class PhysicsConstraint
{
public:
    explicit PhysicsConstraint(qz::platform::phys::CustomConstraint* constraint) : m_constraint(constraint) {}

    /// A constraint between the actors (null: the world) solved from connector's rows over
    /// a data block of dataSize bytes. Null, silently, when the library refuses.
    static PhysicsConstraint* create(PhysicsSceneHandle* scene, PhysicsActor* actor0, PhysicsActor* actor1,
                                     qz::platform::phys::RowGenerator& connector, std::uint32_t dataSize);
    /// Releases the constraint and deletes this wrapper.
    void release();

    qz::platform::phys::CustomConstraint* getPxConstraint() const { return m_constraint; }

private:
    qz::platform::phys::CustomConstraint* m_constraint;
};

} // namespace qz::physics
