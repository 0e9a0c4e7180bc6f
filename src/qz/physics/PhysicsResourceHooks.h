#pragma once

namespace qz::platform::phys {
class ByteInput;
class Sdk;
} // namespace qz::platform::phys

namespace qz::physics {

/// The part data of a compound collision mesh: deleted (releasing its physics objects) at
/// the release processing after the one that took it from its resource.
class CompoundMeshData
{
public:
    virtual ~CompoundMeshData() = default;
};

/// What the physics module asks of the collision resources it loads and releases. Each of
/// the physics resource classes implements the operations of its kind.
class IPhysicsResourceHooks
{
public:
    virtual ~IPhysicsResourceHooks() = default;

    /// Convex and static meshes: makes the physics mesh from the cooked bytes and keeps it;
    /// false when the bytes give none.
    virtual bool createPhysicsMesh(qz::platform::phys::Sdk& /*sdk*/, qz::platform::phys::ByteInput& /*input*/)
    {
        return false;
    }
    /// Convex and static meshes: releases the kept physics mesh and forgets it.
    virtual void releasePhysicsMesh() {}
    /// Compound meshes: reads the parts with the resource's own reader.
    virtual void loadCompoundParts() {}
    /// Compound meshes: hands over the part data (null when there is none) and forgets it.
    virtual CompoundMeshData* takeCompoundPartData() { return nullptr; }
};

} // namespace qz::physics
