#include "platform/phys/recording/RecordingSdk.h"

#include "platform/phys/recording/RecordingActors.h"
#include "platform/phys/recording/RecordingJoints.h"
#include "platform/phys/recording/RecordingWorld.h"

#include <type_traits>

namespace qz::platform::phys::recording {

World* RecSdk::createWorld(const WorldDesc& desc)
{
    RecWorld* world = nullptr;
    if (!state->fails("Sdk::createWorld")) {
        world = new RecWorld(*this, desc);
        world->name = state->nextName("world");
    }
    log("Sdk::createWorld", "gravity=" + text(desc.gravity) + " flags=" + std::to_string(desc.flags),
        world != nullptr ? world->name : "failed");
    return world;
}

Material* RecSdk::createMaterial(float staticFriction, float dynamicFriction, float restitution)
{
    RecMaterial* material = nullptr;
    if (!state->fails("Sdk::createMaterial")) {
        material = new RecMaterial(*this, staticFriction, dynamicFriction, restitution);
        material->name = state->nextName("material");
    }
    log("Sdk::createMaterial", text(staticFriction) + " " + text(dynamicFriction) + " " + text(restitution),
        material != nullptr ? material->name : "failed");
    return material;
}

ConvexMesh* RecSdk::createConvexMesh(ByteInput& input)
{
    std::uint32_t vertices = 0;
    std::uint32_t unused = 0;
    RecMesh<ConvexMesh>* mesh = nullptr;
    if (RecCooker::readRecord("RCVX", input, vertices, unused) && !state->fails("Sdk::createConvexMesh")) {
        mesh = new RecMesh<ConvexMesh>(*this, vertices);
        mesh->name = state->nextName("convex");
    }
    log("Sdk::createConvexMesh", "", mesh != nullptr ? mesh->name : "failed");
    return mesh;
}

TriangleMesh* RecSdk::createTriangleMesh(ByteInput& input)
{
    std::uint32_t vertices = 0;
    std::uint32_t triangles = 0;
    RecTriangleMesh* mesh = nullptr;
    if (RecCooker::readRecord("RCTM", input, vertices, triangles) && !state->fails("Sdk::createTriangleMesh")) {
        mesh = new RecTriangleMesh(*this, vertices, triangles);
        mesh->name = state->nextName("triangles");
    }
    log("Sdk::createTriangleMesh", "", mesh != nullptr ? mesh->name : "failed");
    return mesh;
}

Cooker& RecSdk::cooker()
{
    if (!cooker_) {
        cooker_ = std::make_unique<RecCooker>(*this);
    }
    return *cooker_;
}

template <typename BodyType>
BodyType* RecSdk::createRigid(const char* method, bool isStatic, bool kinematic, const Pose& pose,
                              const Geometry& geometry, Material& material, float density, const Pose& shapeOffset)
{
    const std::string arguments = text(pose) + " " + text(geometry) + " material=" + nameOf(&material) +
                                  (isStatic ? std::string() : " density=" + text(density)) +
                                  " offset=" + text(shapeOffset);
    BodyType* actor = nullptr;
    const bool accepted = knownKind(geometry) && (isStatic || density > 0.0f);
    if (accepted && !state->fails(method)) {
        if constexpr (std::is_same_v<BodyType, RecBody>) {
            actor = new RecBody(*this, pose, kinematic, density);
        } else {
            actor = new BodyType(*this, pose, ActorKind::Static);
        }
        actor->name = state->nextName("actor");
        RecShape* shape = actor->addShape(geometry, ShapeFlags::Simulation | ShapeFlags::Query |
                                                        ShapeFlags::Visualisation);
        shape->setLocalPose(shapeOffset);
    }
    log(method, arguments, actor != nullptr ? actor->name : "failed");
    return actor;
}

Actor* RecSdk::createStatic(const Pose& pose, const Geometry& geometry, Material& material, const Pose& shapeOffset)
{
    return createRigid<RecActor<Actor>>("Sdk::createStatic", true, false, pose, geometry, material, 0.0f,
                                        shapeOffset);
}

Body* RecSdk::createDynamic(const Pose& pose, const Geometry& geometry, Material& material, float density,
                            const Pose& shapeOffset)
{
    return createRigid<RecBody>("Sdk::createDynamic", false, false, pose, geometry, material, density, shapeOffset);
}

Body* RecSdk::createKinematic(const Pose& pose, const Geometry& geometry, Material& material, float density,
                              const Pose& shapeOffset)
{
    return createRigid<RecBody>("Sdk::createKinematic", false, true, pose, geometry, material, density,
                                shapeOffset);
}

Actor* RecSdk::createPlane(const V3& normal, float distance, Material& material)
{
    RecActor<Actor>* actor = nullptr;
    if (!state->fails("Sdk::createPlane")) {
        actor = new RecActor<Actor>(*this, Pose{}, ActorKind::Static);
        actor->name = state->nextName("actor");
        actor->addShape(PlaneGeometry(normal, distance),
                        ShapeFlags::Simulation | ShapeFlags::Query | ShapeFlags::Visualisation);
    }
    log("Sdk::createPlane", text(normal) + " " + text(distance) + " material=" + nameOf(&material),
        actor != nullptr ? actor->name : "failed");
    return actor;
}

namespace joints {

template <typename JointType>
JointType* create(RecSdk& sdk, const char* method, Actor* a0, const Pose& f0, Actor* a1, const Pose& f1)
{
    JointType* joint = nullptr;
    const bool accepted = (a0 == nullptr || a0->isRigid()) && (a1 == nullptr || a1->isRigid()) && a0 != a1;
    if (accepted && !sdk.state->fails(method)) {
        joint = new JointType(sdk, a0, f0, a1, f1);
        joint->name = sdk.state->nextName("joint");
    }
    sdk.log(method, nameOf(a0) + " " + text(f0) + " " + nameOf(a1) + " " + text(f1),
            joint != nullptr ? joint->name : "failed");
    return joint;
}

} // namespace joints

SixAxisJoint* RecSdk::createSixAxisJoint(Actor* a0, const Pose& f0, Actor* a1, const Pose& f1)
{
    return joints::create<RecSixAxisJoint>(*this, "Sdk::createSixAxisJoint", a0, f0, a1, f1);
}

DistanceJoint* RecSdk::createDistanceJoint(Actor* a0, const Pose& f0, Actor* a1, const Pose& f1)
{
    return joints::create<RecDistanceJoint>(*this, "Sdk::createDistanceJoint", a0, f0, a1, f1);
}

BallJoint* RecSdk::createBallJoint(Actor* a0, const Pose& f0, Actor* a1, const Pose& f1)
{
    return joints::create<RecBallJoint>(*this, "Sdk::createBallJoint", a0, f0, a1, f1);
}

CustomConstraint* RecSdk::createCustomConstraint(Actor* a0, Actor* a1, RowGenerator& generator,
                                                 std::uint32_t dataSize)
{
    RecCustomConstraint* constraint = nullptr;
    if (!state->fails("Sdk::createCustomConstraint")) {
        constraint = new RecCustomConstraint(*this, generator);
        constraint->name = state->nextName("constraint");
    }
    log("Sdk::createCustomConstraint", nameOf(a0) + " " + nameOf(a1) + " size=" + std::to_string(dataSize),
        constraint != nullptr ? constraint->name : "failed");
    return constraint;
}

ParticleFluid* RecSdk::createParticleFluid(std::uint32_t maxParticles)
{
    RecFluid* fluid = nullptr;
    if (maxParticles > 0 && maxParticles <= (1u << 20) && !state->fails("Sdk::createParticleFluid")) {
        fluid = new RecFluid(*this, maxParticles);
        fluid->name = state->nextName("actor");
    }
    log("Sdk::createParticleFluid", std::to_string(maxParticles), fluid != nullptr ? fluid->name : "failed");
    return fluid;
}

IndexPool* RecSdk::createIndexPool(std::uint32_t maxIndices)
{
    RecIndexPool* pool = nullptr;
    if (maxIndices <= (1u << 20) && !state->fails("Sdk::createIndexPool")) {
        pool = new RecIndexPool(*this, maxIndices);
        pool->name = state->nextName("indexpool");
    }
    log("Sdk::createIndexPool", std::to_string(maxIndices), pool != nullptr ? pool->name : "failed");
    return pool;
}

bool RecSdk::overlap(const Geometry& a, const Pose& poseA, const Geometry& b, const Pose& poseB)
{
    bool answer;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        answer = state->geometryOverlap;
    }
    log("Sdk::overlap", text(a) + " " + text(poseA) + " " + text(b) + " " + text(poseB), text(answer));
    return answer;
}

Bounds RecSdk::worldBounds(const Geometry& geometry, const Pose& pose, float inflation)
{
    log("Sdk::worldBounds", text(geometry) + " " + text(pose) + " " + text(inflation));
    return Bounds{pose.p, pose.p};
}

} // namespace qz::platform::phys::recording
