#pragma once

#include "platform/phys/EngineHooks.h"
#include "platform/phys/Types.h"

#include <cstdint>

// What the physics core relies on, and the operation of this layer that serves it:
// - start-up of the library, its physics object and its cooker: Sdk::create, Sdk::cooker;
// - the physics object: createWorld (scenes), createMaterial, createConvexMesh and
//   createTriangleMesh (from a ByteInput), createCustomConstraint, createParticleFluid;
// - cooking: Cooker::cookConvex (points only, hull computed, at most 256 vertices),
//   Cooker::cookTriangleMesh, Cooker::setTarget / target (the target platform);
// - the scene: World::simulate and a blocking World::fetchResults, World::add,
//   World::actors, World::constraints, World::activeActors (the active transforms),
//   World::raycast, sweep and overlap, World::setVisualisation, setCullingBox, debugOutput;
// - the extension helpers: Sdk::createStatic, createDynamic, createKinematic, createPlane,
//   createSixAxisJoint, createDistanceJoint, createBallJoint,
//   Body::setMassAndUpdateInertia; a shape's groups mask is its Shape::simulationFilter
//   words; the memory streams are MemoryByteInput and MemoryByteOutput;
// - actors and shapes: Actor and Body (pose, velocities, forces and torques in ForceMode 0
//   to 3, damping, solver iterations, sleep and wake, dominance, flags), Actor::createShape
//   (ShapeFlags), Shape::setGeometry, setLocalPose, setMaterials and the filter words;
//   user data on actors, shapes and joints;
// - joints: SixAxisJoint motions, limits, drives and drive velocity, Joint::setLocalPose,
//   setBreakForce, setConstraintFlag; Joint::release;
// - characters: World::createControllerManager, ControllerManager::create, Controller;
// - what the engine implements (EngineHooks.h): ErrorSink, TaskDispatcher, FilterShader
//   with PairCallback, WorldEvents (inside fetchResults, on the fetching thread),
//   ContactModifyHook (on the stepping thread), QueryFilterHook, ControllerHitReport,
//   ByteInput and ByteOutput. The layer allocates its own memory, so there is no allocator
//   hook.
// Poses cross with their rotation conjugated (RotationBoundary.h).

namespace qz::platform::phys {

class Actor;
class Body;
class Material;
class ParticleFluid;
class IndexPool;
class World;
class Joint;
class SixAxisJoint;
class DistanceJoint;
class BallJoint;
class CustomConstraint;
struct WorldDesc;

/// Turns points and triangles into the bytes the Sdk's mesh creation reads.
class Cooker
{
public:
    static constexpr std::uint32_t MAX_CONVEX_VERTICES = 256;

    virtual ~Cooker() = default;
    /// The hull of the points, with at most vertexLimit vertices, written to out; true once
    /// every byte was written.
    virtual bool cookConvex(const V3* points, std::uint32_t stride, std::uint32_t count, std::uint32_t vertexLimit,
                            ByteOutput& out) = 0;
    /// Triangles with 16- or 32-bit indices (3 per triangle), written to out.
    virtual bool cookTriangleMesh(const V3* points, std::uint32_t stride, std::uint32_t pointCount,
                                  const void* indices, bool indices16, std::uint32_t triangleCount,
                                  ByteOutput& out) = 0;
    /// The platform the cooked bytes are for (stored only).
    virtual void setTarget(std::uint32_t platform) = 0;
    virtual std::uint32_t target() const = 0;
};

/// The physics library: makes worlds and every object in them. Each creation answers
/// null when it fails. Ended with release(), after its worlds.
class Sdk
{
public:
    /// The physics object of the back end in use, or null when there is none (no back end,
    /// or it could not start).
    static Sdk* create(ErrorSink* errors, TaskDispatcher* dispatcher);

    virtual World* createWorld(const WorldDesc& desc) = 0;
    virtual Material* createMaterial(float staticFriction, float dynamicFriction, float restitution) = 0;
    /// Meshes from cooked bytes; reference-counted, one reference for the caller.
    virtual ConvexMesh* createConvexMesh(ByteInput& input) = 0;
    virtual TriangleMesh* createTriangleMesh(ByteInput& input) = 0;
    virtual Cooker& cooker() = 0;

    /// A static actor with one shape at shapeOffset.
    virtual Actor* createStatic(const Pose& pose, const Geometry& geometry, Material& material,
                                const Pose& shapeOffset) = 0;
    /// A dynamic body with one shape, its mass from the density.
    virtual Body* createDynamic(const Pose& pose, const Geometry& geometry, Material& material, float density,
                                const Pose& shapeOffset) = 0;
    virtual Body* createKinematic(const Pose& pose, const Geometry& geometry, Material& material, float density,
                                  const Pose& shapeOffset) = 0;
    /// A static plane n·x + d = 0.
    virtual Actor* createPlane(const V3& normal, float distance, Material& material) = 0;

    /// Joints between two actors, each frame relative to its actor; a null actor is the world.
    virtual SixAxisJoint* createSixAxisJoint(Actor* actor0, const Pose& frame0, Actor* actor1,
                                             const Pose& frame1) = 0;
    virtual DistanceJoint* createDistanceJoint(Actor* actor0, const Pose& frame0, Actor* actor1,
                                               const Pose& frame1) = 0;
    virtual BallJoint* createBallJoint(Actor* actor0, const Pose& frame0, Actor* actor1, const Pose& frame1) = 0;
    virtual CustomConstraint* createCustomConstraint(Actor* actor0, Actor* actor1, RowGenerator& generator,
                                                     std::uint32_t dataSize) = 0;

    virtual ParticleFluid* createParticleFluid(std::uint32_t maxParticles) = 0;
    virtual IndexPool* createIndexPool(std::uint32_t maxIndices) = 0;

    /// Whether two placed geometries touch or overlap.
    virtual bool overlap(const Geometry& a, const Pose& poseA, const Geometry& b, const Pose& poseB) = 0;
    /// The box around a placed geometry, scaled about its centre by inflation.
    virtual Bounds worldBounds(const Geometry& geometry, const Pose& pose, float inflation = 1.01f) = 0;

    virtual void release() = 0;

protected:
    virtual ~Sdk() = default;
};

/// A physics back end: what Sdk::create makes its objects from.
class Backend
{
public:
    virtual ~Backend() = default;
    virtual Sdk* createSdk(ErrorSink* errors, TaskDispatcher* dispatcher) = 0;

    /// The installed back end, else the program's: QZ_PHYSICS=Recording gives a Recording
    /// back end, otherwise it is the Bullet back end.
    static Backend& current();
    /// Installs a back end (null: back to the program's); not owned.
    static void install(Backend* backEnd);
};

} // namespace qz::platform::phys
