#pragma once

namespace qz::platform::phys {
class Material;
}

namespace qz::physics {

class PhysicsSceneHandle;

/// One physics material.
class PhysicsMaterialHandle
{
public:
    explicit PhysicsMaterialHandle(qz::platform::phys::Material* material) : m_material(material) {}

    /// Null, silently, when the scene is missing or the physics library refuses.
    static PhysicsMaterialHandle* create(PhysicsSceneHandle* scene, float staticFriction, float dynamicFriction,
                                         float restitution);
    /// Releases the material and deletes this handle.
    void release();

    qz::platform::phys::Material* getPxMaterial() const { return m_material; }

private:
    qz::platform::phys::Material* m_material;
};

} // namespace qz::physics
