#pragma once

#include "platform/phys/Actor.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/recording/RecordingCommon.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qz::platform::phys::recording {

/// The Recording physics object: makes the recorded objects, keeps track of them (so that
/// its release ends what the caller left) and of the joints, and logs each creation.
class RecSdk final : public Sdk
{
public:
    RecSdk(std::shared_ptr<State> state, std::string name) : state(std::move(state)), name_(std::move(name)) {}
    ~RecSdk() override
    {
        // Ends what the caller left; an object's end may end others (an actor its shapes).
        while (!objects.empty()) {
            delete *objects.begin();
        }
    }

    World* createWorld(const WorldDesc& desc) override;
    Material* createMaterial(float staticFriction, float dynamicFriction, float restitution) override;
    ConvexMesh* createConvexMesh(ByteInput& input) override;
    TriangleMesh* createTriangleMesh(ByteInput& input) override;
    Cooker& cooker() override;
    Actor* createStatic(const Pose& pose, const Geometry& geometry, Material& material,
                        const Pose& shapeOffset) override;
    Body* createDynamic(const Pose& pose, const Geometry& geometry, Material& material, float density,
                        const Pose& shapeOffset) override;
    Body* createKinematic(const Pose& pose, const Geometry& geometry, Material& material, float density,
                          const Pose& shapeOffset) override;
    Actor* createPlane(const V3& normal, float distance, Material& material) override;
    SixAxisJoint* createSixAxisJoint(Actor* actor0, const Pose& frame0, Actor* actor1, const Pose& frame1) override;
    DistanceJoint* createDistanceJoint(Actor* actor0, const Pose& frame0, Actor* actor1, const Pose& frame1) override;
    BallJoint* createBallJoint(Actor* actor0, const Pose& frame0, Actor* actor1, const Pose& frame1) override;
    CustomConstraint* createCustomConstraint(Actor* actor0, Actor* actor1, RowGenerator& generator,
                                             std::uint32_t dataSize) override;
    ParticleFluid* createParticleFluid(std::uint32_t maxParticles) override;
    IndexPool* createIndexPool(std::uint32_t maxIndices) override;
    bool overlap(const Geometry& a, const Pose& poseA, const Geometry& b, const Pose& poseB) override;
    Bounds worldBounds(const Geometry& geometry, const Pose& pose, float inflation) override;
    void release() override
    {
        state->log("Sdk::release", name_);
        delete this;
    }

    void log(const std::string& method, const std::string& arguments, const std::string& result = std::string())
    {
        state->log(method, arguments, result);
    }

    std::shared_ptr<State> state;
    std::set<Owned*> objects;
    std::vector<RecJointBase*> joints;
    std::unique_ptr<Cooker> cooker_;

private:
    template <typename BodyType>
    BodyType* createRigid(const char* method, bool isStatic, bool kinematic, const Pose& pose,
                          const Geometry& geometry, Material& material, float density, const Pose& shapeOffset);

    std::string name_;
};

class RecMaterial final : public Material, public Owned
{
public:
    RecMaterial(RecSdk& sdk, float s, float d, float r) : Owned(sdk), s_(s), d_(d), r_(r) {}
    float staticFriction() const override { return s_; }
    float dynamicFriction() const override { return d_; }
    float restitution() const override { return r_; }
    void setFrictionCombine(CombineMode mode) override
    {
        owner.log("Material::setFrictionCombine", name + " " + std::to_string(int(mode)));
    }
    void setRestitutionCombine(CombineMode mode) override
    {
        owner.log("Material::setRestitutionCombine", name + " " + std::to_string(int(mode)));
    }
    void release() override
    {
        owner.log("Material::release", name);
        delete this;
    }

private:
    float s_;
    float d_;
    float r_;
};

/// A cooked mesh as the Recording cooker writes it: a count word and the points.
template <typename Interface>
class RecMesh : public Interface, public Owned
{
public:
    RecMesh(RecSdk& sdk, std::uint32_t vertices) : Owned(sdk), vertices_(vertices) {}
    void addRef() override { ++references_; }
    void release() override
    {
        owner.log("Mesh::release", name + " " + std::to_string(references_ - 1));
        if (--references_ == 0) {
            delete this;
        }
    }
    std::uint32_t vertexCount() const override { return vertices_; }

protected:
    std::uint32_t vertices_;
    std::uint32_t references_ = 1;
};

class RecTriangleMesh final : public RecMesh<TriangleMesh>
{
public:
    RecTriangleMesh(RecSdk& sdk, std::uint32_t vertices, std::uint32_t triangles)
        : RecMesh(sdk, vertices), triangles_(triangles)
    {
    }
    std::uint32_t triangleCount() const override { return triangles_; }

private:
    std::uint32_t triangles_;
};

/// Writes "RCVX"/"RCTM" records: the counts only, enough for the Recording meshes.
class RecCooker final : public Cooker
{
public:
    explicit RecCooker(RecSdk& sdk) : sdk_(sdk) {}
    bool cookConvex(const V3*, std::uint32_t stride, std::uint32_t count, std::uint32_t vertexLimit,
                    ByteOutput& out) override
    {
        const std::string arguments = "n=" + std::to_string(count) + " stride=" + std::to_string(stride) +
                                      " limit=" + std::to_string(vertexLimit);
        const std::uint32_t kept = std::min(count, std::min(vertexLimit, MAX_CONVEX_VERTICES));
        const bool ok = count >= 4 && !sdk_.state->fails("Cooker::cookConvex") && writeRecord("RCVX", kept, 0, out);
        sdk_.log("Cooker::cookConvex", arguments, text(ok));
        return ok;
    }
    bool cookTriangleMesh(const V3*, std::uint32_t, std::uint32_t pointCount, const void* indices, bool indices16,
                          std::uint32_t triangleCount, ByteOutput& out) override
    {
        const std::string arguments = "points=" + std::to_string(pointCount) +
                                      " triangles=" + std::to_string(triangleCount) + " u16=" + text(indices16);
        const bool ok = pointCount > 0 && triangleCount > 0 && indices != nullptr &&
                        !sdk_.state->fails("Cooker::cookTriangleMesh") &&
                        writeRecord("RCTM", pointCount, triangleCount, out);
        sdk_.log("Cooker::cookTriangleMesh", arguments, text(ok));
        return ok;
    }
    void setTarget(std::uint32_t platform) override
    {
        target_ = platform;
        sdk_.log("Cooker::setTarget", std::to_string(platform));
    }
    std::uint32_t target() const override { return target_; }

    /// Reads a record back: false unless it is whole and of the kind.
    static bool readRecord(const char* magic, ByteInput& input, std::uint32_t& a, std::uint32_t& b)
    {
        std::uint8_t bytes[12];
        if (input.read(bytes, sizeof bytes) != sizeof bytes || std::memcmp(bytes, magic, 4) != 0) {
            return false;
        }
        std::memcpy(&a, bytes + 4, 4);
        std::memcpy(&b, bytes + 8, 4);
        return a > 0;
    }

private:
    static bool writeRecord(const char* magic, std::uint32_t a, std::uint32_t b, ByteOutput& out)
    {
        std::uint8_t bytes[12];
        std::memcpy(bytes, magic, 4);
        std::memcpy(bytes + 4, &a, 4);
        std::memcpy(bytes + 8, &b, 4);
        return out.write(bytes, sizeof bytes) == sizeof bytes;
    }

    RecSdk& sdk_;
    std::uint32_t target_ = 0;
};

class RecIndexPool final : public IndexPool, public Owned
{
public:
    RecIndexPool(RecSdk& sdk, std::uint32_t size) : Owned(sdk), used_(size, false) {}
    std::uint32_t allocate(std::uint32_t count, std::uint32_t* indices) override
    {
        std::uint32_t n = 0;
        for (std::uint32_t i = 0; i < used_.size() && n < count; ++i) {
            if (!used_[i]) {
                used_[i] = true;
                indices[n++] = i;
            }
        }
        owner.log("IndexPool::allocate", name + " " + std::to_string(count), std::to_string(n));
        return n;
    }
    void free(std::uint32_t count, const std::uint32_t* indices) override
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (indices[i] < used_.size()) {
                used_[indices[i]] = false;
            }
        }
        owner.log("IndexPool::free", name + " " + std::to_string(count));
    }
    void release() override
    {
        owner.log("IndexPool::release", name);
        delete this;
    }

private:
    std::vector<bool> used_;
};

} // namespace qz::platform::phys::recording
