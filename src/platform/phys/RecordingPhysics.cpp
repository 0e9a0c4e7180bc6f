#include "platform/phys/RecordingPhysics.h"

#include "platform/phys/Actor.h"
#include "platform/phys/Controller.h"
#include "platform/phys/Joint.h"
#include "platform/phys/Shape.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <type_traits>

namespace qz::platform::phys {

namespace {

std::string text(float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

std::string text(const V3& v)
{
    return "(" + text(v.x) + "," + text(v.y) + "," + text(v.z) + ")";
}

std::string text(const Rot& r)
{
    return "(" + text(r.x) + "," + text(r.y) + "," + text(r.z) + "," + text(r.w) + ")";
}

std::string text(const Pose& p)
{
    return "q=" + text(p.q) + " p=" + text(p.p);
}

std::string text(const FilterWords& w)
{
    return "(" + std::to_string(w.w0) + "," + std::to_string(w.w1) + "," + std::to_string(w.w2) + "," +
           std::to_string(w.w3) + ")";
}

std::string text(bool b)
{
    return b ? "true" : "false";
}

std::string text(const DoubleV3& v)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%g,%g,%g)", v.x, v.y, v.z);
    return buffer;
}

/// Every recorded object has a name in the log.
class Named
{
public:
    virtual ~Named() = default;
    std::string name;
};

template <typename T>
std::string nameOf(const T* object)
{
    if (object == nullptr) {
        return "null";
    }
    const auto* named = dynamic_cast<const Named*>(object);
    return named != nullptr ? named->name : "?";
}

std::string text(const Geometry& g)
{
    switch (g.type) {
    case GeometryType::Sphere:
        return "sphere(" + text(static_cast<const SphereGeometry&>(g).radius) + ")";
    case GeometryType::Plane: {
        const auto& plane = static_cast<const PlaneGeometry&>(g);
        return "plane(" + text(plane.normal) + "," + text(plane.d) + ")";
    }
    case GeometryType::Capsule: {
        const auto& capsule = static_cast<const CapsuleGeometry&>(g);
        return "capsule(" + text(capsule.radius) + "," + text(capsule.halfHeight) + ")";
    }
    case GeometryType::Box:
        return "box" + text(static_cast<const BoxGeometry&>(g).halfExtents);
    case GeometryType::ConvexMesh: {
        const auto& convex = static_cast<const ConvexMeshGeometry&>(g);
        return "convex(" + nameOf(convex.mesh) + "," + text(convex.scale.scale) + "," + text(convex.scale.rotation) +
               ")";
    }
    case GeometryType::TriangleMesh: {
        const auto& mesh = static_cast<const TriangleMeshGeometry&>(g);
        return "triangles(" + nameOf(mesh.mesh) + "," + text(mesh.scale.scale) + "," + text(mesh.scale.rotation) +
               ",flags=" + std::to_string(mesh.flags) + ")";
    }
    default:
        return "invalid";
    }
}

bool knownKind(const Geometry& g)
{
    return g.type >= GeometryType::Sphere && g.type <= GeometryType::TriangleMesh;
}

class RecWorld;

} // namespace

/// What every object of one back end shares: the log, the injected faults, the scripts.
struct RecordingPhysics::State
{
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    std::map<std::string, int> failures;
    std::map<std::string, std::uint32_t> counters;
    std::map<const Controller*, std::vector<std::uint8_t>> controllerFlags;
    bool geometryOverlap = false;

    void log(const std::string& method, const std::string& arguments, const std::string& result = std::string())
    {
        std::string line = method + " - " + arguments;
        if (!result.empty()) {
            line += " -> " + result;
        }
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(std::move(line));
    }

    /// Consumes one injected failure of the operation.
    bool fails(const std::string& operation)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = failures.find(operation);
        if (found == failures.end() || found->second <= 0) {
            return false;
        }
        --found->second;
        return true;
    }

    std::string nextName(const std::string& kind)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return kind + "#" + std::to_string(++counters[kind]);
    }

    std::uint8_t nextControllerFlags(const Controller* controller)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = controllerFlags.find(controller);
        if (found == controllerFlags.end() || found->second.empty()) {
            return 0;
        }
        const std::uint8_t flags = found->second.front();
        found->second.erase(found->second.begin());
        return flags;
    }
};

namespace {

using State = RecordingPhysics::State;

class RecSdk;
class RecShape;
class RecJointBase;
class RecController;

/// An object the Sdk keeps track of, so that releasing the Sdk ends what is left.
class Owned : public Named
{
public:
    explicit Owned(RecSdk& sdk);
    ~Owned() override;
    RecSdk& owner;
};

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

Owned::Owned(RecSdk& sdk) : owner(sdk)
{
    owner.objects.insert(this);
}

Owned::~Owned()
{
    owner.objects.erase(this);
}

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

class RecActorBase;

class RecShape final : public Shape, public Owned
{
public:
    RecShape(RecSdk& sdk, RecActorBase& actor, const Geometry& geometry, std::uint8_t flags)
        : Owned(sdk), actor_(&actor), geometry_(geometry), flags_(flags)
    {
    }
    AnyGeometry geometry() const override
    {
        owner.log("Shape::geometry", name, text(geometry_.get()));
        return geometry_;
    }
    bool setGeometry(const Geometry& geometry) override
    {
        const bool ok = knownKind(geometry) && !owner.state->fails("Shape::setGeometry");
        if (ok) {
            geometry_ = AnyGeometry(geometry);
        }
        owner.log("Shape::setGeometry", name + " " + text(geometry), text(ok));
        return ok;
    }
    Pose localPose() const override
    {
        owner.log("Shape::localPose", name, text(local_));
        return local_;
    }
    void setLocalPose(const Pose& pose) override
    {
        local_ = pose;
        owner.log("Shape::setLocalPose", name + " " + text(pose));
    }
    Pose worldPose() const override;
    void setMaterials(Material* const* materials, std::uint16_t count) override
    {
        std::string list;
        for (std::uint16_t i = 0; i < count; ++i) {
            list += (i != 0 ? "," : "") + nameOf(materials[i]);
        }
        owner.log("Shape::setMaterials", name + " [" + list + "]");
    }
    FilterWords simulationFilter() const override
    {
        owner.log("Shape::simulationFilter", name, text(simulation_));
        return simulation_;
    }
    void setSimulationFilter(const FilterWords& words) override
    {
        simulation_ = words;
        owner.log("Shape::setSimulationFilter", name + " " + text(words));
    }
    FilterWords queryFilter() const override
    {
        owner.log("Shape::queryFilter", name, text(query_));
        return query_;
    }
    void setQueryFilter(const FilterWords& words) override
    {
        query_ = words;
        owner.log("Shape::setQueryFilter", name + " " + text(words));
    }
    std::uint8_t flags() const override
    {
        owner.log("Shape::flags", name, std::to_string(flags_));
        return flags_;
    }
    void setFlag(std::uint8_t flag, bool on) override
    {
        flags_ = on ? std::uint8_t(flags_ | flag) : std::uint8_t(flags_ & ~flag);
        owner.log("Shape::setFlag", name + " " + std::to_string(flag) + " " + text(on));
    }
    Actor* actor() const override;
    void* userData() const override { return userData_; }
    void setUserData(void* data) override
    {
        userData_ = data;
        owner.log("Shape::setUserData", name + (data != nullptr ? " set" : " null"));
    }
    bool raycast(const V3& origin, const V3& direction, float distance, ShapeRayHit&) const override
    {
        owner.log("Shape::raycast", name + " " + text(origin) + " " + text(direction) + " " + text(distance),
                  "false");
        return false;
    }

    RecActorBase* actor_;

private:
    AnyGeometry geometry_;
    Pose local_;
    FilterWords simulation_;
    FilterWords query_;
    std::uint8_t flags_;
    void* userData_ = nullptr;
};

/// What all recorded actors share; Interface is Actor, Body or ParticleFluid.
class RecActorBase : public Owned
{
public:
    RecActorBase(RecSdk& sdk, const Pose& pose) : Owned(sdk), pose_(pose) {}
    ~RecActorBase() override;

    Pose pose_;
    std::vector<RecShape*> shapes_;
    RecWorld* world_ = nullptr;
    /// The controller whose own actor this is, told when the actor ends.
    RecController* controller_ = nullptr;
    /// The same object as an Actor (set by the kind, so that the end can still name it).
    Actor* self_ = nullptr;
    void* userData_ = nullptr;
    std::uint8_t dominance_ = 0;
    bool sleeping_ = false;
};

template <typename Interface>
class RecActor : public Interface, public RecActorBase
{
public:
    RecActor(RecSdk& sdk, const Pose& pose, ActorKind kind) : RecActorBase(sdk, pose), kind_(kind) { self_ = this; }

    ActorKind kind() const override { return kind_; }
    Sdk& sdk() const override { return owner; }
    World* world() const override;
    Pose pose() const override
    {
        owner.log("Actor::pose", name, text(pose_));
        return pose_;
    }
    void setPose(const Pose& pose, bool wake) override
    {
        pose_ = pose;
        owner.log("Actor::setPose", name + " " + text(pose) + " wake=" + text(wake));
    }
    std::uint32_t shapeCount() const override
    {
        owner.log("Actor::shapeCount", name, std::to_string(shapes_.size()));
        return std::uint32_t(shapes_.size());
    }
    std::uint32_t shapes(Shape** buffer, std::uint32_t capacity, std::uint32_t start) const override
    {
        std::uint32_t n = 0;
        for (std::size_t i = start; i < shapes_.size() && n < capacity; ++i) {
            buffer[n++] = shapes_[i];
        }
        owner.log("Actor::shapes", name + " " + std::to_string(capacity) + " " + std::to_string(start),
                  std::to_string(n));
        return n;
    }
    Shape* createShape(const Geometry& geometry, Material& material, std::uint8_t flags) override
    {
        const std::string arguments =
            name + " " + text(geometry) + " material=" + nameOf(&material) + " flags=" + std::to_string(flags);
        RecShape* shape = nullptr;
        if (this->isRigid() && knownKind(geometry) && !owner.state->fails("Actor::createShape")) {
            shape = addShape(geometry, flags);
        }
        owner.log("Actor::createShape", arguments, shape != nullptr ? shape->name : "failed");
        return shape;
    }
    void detachShape(Shape& shape) override
    {
        auto found = std::find(shapes_.begin(), shapes_.end(), &shape);
        owner.log("Actor::detachShape", name + " " + nameOf(&shape));
        if (found != shapes_.end()) {
            shapes_.erase(found);
            delete static_cast<RecShape*>(&shape);
        }
    }
    void* userData() const override { return userData_; }
    void setUserData(void* data) override
    {
        userData_ = data;
        owner.log("Actor::setUserData", name + (data != nullptr ? " set" : " null"));
    }
    std::uint8_t dominance() const override
    {
        owner.log("Actor::dominance", name, std::to_string(dominance_));
        return dominance_;
    }
    void setDominance(std::uint8_t group) override
    {
        dominance_ = group;
        owner.log("Actor::setDominance", name + " " + std::to_string(group));
    }
    void setFlag(ActorFlag flag, bool on) override
    {
        owner.log("Actor::setFlag", name + " " + std::to_string(int(flag)) + " " + text(on));
    }
    Bounds worldBounds(float inflation) const override
    {
        owner.log("Actor::worldBounds", name + " " + text(inflation));
        return Bounds{pose_.p, pose_.p};
    }
    void release() override
    {
        owner.log("Actor::release", name);
        delete this;
    }

    RecShape* addShape(const Geometry& geometry, std::uint8_t flags)
    {
        auto* shape = new RecShape(owner, *this, geometry, flags);
        shape->name = owner.state->nextName("shape");
        shapes_.push_back(shape);
        return shape;
    }

private:
    ActorKind kind_;
};

class RecBody final : public RecActor<Body>
{
public:
    RecBody(RecSdk& sdk, const Pose& pose, bool kinematic, float mass)
        : RecActor(sdk, pose, ActorKind::Dynamic), kinematic_(kinematic), mass_(mass)
    {
    }

    bool isKinematic() const override
    {
        owner.log("Body::isKinematic", name, text(kinematic_));
        return kinematic_;
    }
    void setKinematic(bool on) override
    {
        kinematic_ = on;
        owner.log("Body::setKinematic", name + " " + text(on));
    }
    V3 linearVelocity() const override
    {
        owner.log("Body::linearVelocity", name, text(linear_));
        return linear_;
    }
    void setLinearVelocity(const V3& v, bool wake) override
    {
        linear_ = v;
        owner.log("Body::setLinearVelocity", name + " " + text(v) + " wake=" + text(wake));
    }
    V3 angularVelocity() const override
    {
        owner.log("Body::angularVelocity", name, text(angular_));
        return angular_;
    }
    void setAngularVelocity(const V3& v, bool wake) override
    {
        angular_ = v;
        owner.log("Body::setAngularVelocity", name + " " + text(v) + " wake=" + text(wake));
    }
    void addForce(const V3& force, ForceMode mode, bool wake) override
    {
        owner.log("Body::addForce",
                  name + " " + text(force) + " mode=" + std::to_string(int(mode)) + " wake=" + text(wake));
    }
    void addTorque(const V3& torque, ForceMode mode, bool wake) override
    {
        owner.log("Body::addTorque",
                  name + " " + text(torque) + " mode=" + std::to_string(int(mode)) + " wake=" + text(wake));
    }
    void addForceAtPoint(const V3& force, const V3& point, ForceMode mode, bool wake) override
    {
        owner.log("Body::addForceAtPoint", name + " " + text(force) + " at=" + text(point) +
                                               " mode=" + std::to_string(int(mode)) + " wake=" + text(wake));
    }
    float mass() const override
    {
        owner.log("Body::mass", name, text(mass_));
        return mass_;
    }
    void setMass(float mass) override
    {
        mass_ = mass;
        owner.log("Body::setMass", name + " " + text(mass));
    }
    bool setMassAndUpdateInertia(float mass) override
    {
        const bool ok = !shapes_.empty() && !owner.state->fails("Body::setMassAndUpdateInertia");
        if (ok) {
            mass_ = mass;
        }
        owner.log("Body::setMassAndUpdateInertia", name + " " + text(mass), text(ok));
        return ok;
    }
    Pose centreOfMassPose() const override
    {
        owner.log("Body::centreOfMassPose", name, text(Pose{}));
        return Pose{};
    }
    void setDamping(float linear, float angular) override
    {
        owner.log("Body::setDamping", name + " " + text(linear) + " " + text(angular));
    }
    void setSolverIterations(std::uint32_t position, std::uint32_t velocity) override
    {
        owner.log("Body::setSolverIterations", name + " " + std::to_string(position) + " " + std::to_string(velocity));
    }
    void setMaxAngularVelocity(float maximum) override
    {
        owner.log("Body::setMaxAngularVelocity", name + " " + text(maximum));
    }
    void setSleepThreshold(float threshold) override
    {
        owner.log("Body::setSleepThreshold", name + " " + text(threshold));
    }
    bool isSleeping() const override
    {
        owner.log("Body::isSleeping", name, text(sleeping_));
        return sleeping_;
    }
    void wakeUp() override
    {
        sleeping_ = false;
        owner.log("Body::wakeUp", name);
    }
    void putToSleep() override
    {
        sleeping_ = true;
        owner.log("Body::putToSleep", name);
    }
    void setKinematicTarget(const Pose& target) override
    {
        owner.log("Body::setKinematicTarget", name + " " + text(target));
    }

private:
    bool kinematic_;
    float mass_;
    V3 linear_;
    V3 angular_;
};

class RecFluid final : public RecActor<ParticleFluid>
{
public:
    RecFluid(RecSdk& sdk, std::uint32_t maxParticles)
        : RecActor(sdk, Pose{}, ActorKind::ParticleFluid), max_(maxParticles), valid_((maxParticles + 31) / 32),
          positions_(maxParticles), velocities_(maxParticles)
    {
    }

    std::uint32_t maxParticles() const override { return max_; }
    void setParameter(FluidParameter parameter, float value) override
    {
        owner.log("ParticleFluid::setParameter", name + " " + std::to_string(int(parameter)) + " " + text(value));
    }
    void setExternalAcceleration(const V3& acceleration) override
    {
        owner.log("ParticleFluid::setExternalAcceleration", name + " " + text(acceleration));
    }
    void setSimulationFilter(const FilterWords& words) override
    {
        owner.log("ParticleFluid::setSimulationFilter", name + " " + text(words));
    }
    bool createParticles(const ParticleCreation& c) override
    {
        bool ok = c.indices != nullptr && c.positions != nullptr;
        for (std::uint32_t i = 0; ok && i < c.count; ++i) {
            ok = index(c, i) < max_;
        }
        if (ok) {
            for (std::uint32_t i = 0; i < c.count; ++i) {
                const std::uint32_t at = index(c, i);
                valid_[at / 32] |= 1u << (at % 32);
                positions_[at] = element(c.positions, c.positionStride, i);
                velocities_[at] = c.velocities != nullptr ? element(c.velocities, c.velocityStride, i) : V3{};
                range_ = std::max(range_, at + 1);
            }
        }
        owner.log("ParticleFluid::createParticles", name + " " + std::to_string(c.count), text(ok));
        return ok;
    }
    void releaseParticles(const std::uint32_t* indices, std::uint32_t count) override
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (indices[i] < max_) {
                valid_[indices[i] / 32] &= ~(1u << (indices[i] % 32));
            }
        }
        owner.log("ParticleFluid::releaseParticles", name + " " + std::to_string(count));
    }
    void releaseAllParticles() override
    {
        std::fill(valid_.begin(), valid_.end(), 0u);
        range_ = 0;
        owner.log("ParticleFluid::releaseAllParticles", name);
    }
    ParticleReadData lockRead() override
    {
        owner.log("ParticleFluid::lockRead", name);
        return ParticleReadData{range_, valid_.data(), positions_.data(), velocities_.data()};
    }
    void unlock() override { owner.log("ParticleFluid::unlock", name); }

private:
    static std::uint32_t index(const ParticleCreation& c, std::uint32_t i)
    {
        std::uint32_t value;
        std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(c.indices) + std::size_t(i) * c.indexStride,
                    sizeof value);
        return value;
    }
    static V3 element(const V3* base, std::uint32_t stride, std::uint32_t i)
    {
        V3 value;
        std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(base) + std::size_t(i) * stride, sizeof value);
        return value;
    }

    std::uint32_t max_;
    std::uint32_t range_ = 0;
    std::vector<std::uint32_t> valid_;
    std::vector<V3> positions_;
    std::vector<V3> velocities_;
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

/// What all recorded joints share: their actors, which forget an actor that ends.
class RecJointBase : public Owned
{
public:
    RecJointBase(RecSdk& sdk, Actor* a0, Actor* a1) : Owned(sdk), actors_{a0, a1}
    {
        owner.joints.push_back(this);
    }
    ~RecJointBase() override { owner.joints.erase(std::find(owner.joints.begin(), owner.joints.end(), this)); }

    void forget(const Actor* actor)
    {
        for (Actor*& mine : actors_) {
            mine = mine == actor ? nullptr : mine;
        }
    }

    Actor* actors_[2];
};

template <typename Interface>
class RecJoint : public Interface, public RecJointBase
{
public:
    RecJoint(RecSdk& sdk, Actor* a0, const Pose& f0, Actor* a1, const Pose& f1)
        : RecJointBase(sdk, a0, a1), frames_{f0, f1}
    {
    }

    void setActors(Actor* a0, Actor* a1) override
    {
        actors_[0] = a0;
        actors_[1] = a1;
        owner.log("Joint::setActors", name + " " + nameOf(a0) + " " + nameOf(a1));
    }
    void actors(Actor*& a0, Actor*& a1) const override
    {
        a0 = actors_[0];
        a1 = actors_[1];
        owner.log("Joint::actors", name, nameOf(a0) + " " + nameOf(a1));
    }
    Pose localPose(Joint::Side side) const override
    {
        owner.log("Joint::localPose", name + " " + std::to_string(int(side)), text(frames_[side]));
        return frames_[side];
    }
    void setLocalPose(Joint::Side side, const Pose& pose) override
    {
        frames_[side] = pose;
        owner.log("Joint::setLocalPose", name + " " + std::to_string(int(side)) + " " + text(pose));
    }
    void setBreakForce(float force, float torque) override
    {
        owner.log("Joint::setBreakForce", name + " " + text(force) + " " + text(torque));
    }
    std::uint16_t constraintFlags() const override
    {
        owner.log("Joint::constraintFlags", name, std::to_string(flags_));
        return flags_;
    }
    void setConstraintFlag(std::uint16_t flag, bool on) override
    {
        flags_ = on ? std::uint16_t(flags_ | flag) : std::uint16_t(flags_ & ~flag);
        owner.log("Joint::setConstraintFlag", name + " " + std::to_string(flag) + " " + text(on));
    }
    void* userData() const override { return userData_; }
    void setUserData(void* data) override
    {
        userData_ = data;
        owner.log("Joint::setUserData", name + (data != nullptr ? " set" : " null"));
    }
    void release() override
    {
        owner.log("Joint::release", name);
        delete this;
    }

    /// Joints start with their drive limits read as forces, as the library's joints do.
    std::uint16_t flags_ = ConstraintFlags::DriveLimitsAsForces;

protected:
    Pose frames_[2];
    void* userData_ = nullptr;
};

class RecSixAxisJoint final : public RecJoint<SixAxisJoint>
{
public:
    using RecJoint::RecJoint;
    void setMotion(JointAxis axis, Motion motion) override
    {
        motions_[int(axis) % 6] = motion;
        owner.log("SixAxisJoint::setMotion", name + " " + std::to_string(int(axis)) + " " + std::to_string(int(motion)));
    }
    Motion motion(JointAxis axis) const override
    {
        owner.log("SixAxisJoint::motion", name + " " + std::to_string(int(axis)),
                  std::to_string(int(motions_[int(axis) % 6])));
        return motions_[int(axis) % 6];
    }
    void setLinearLimit(const LinearLimit& l) override
    {
        owner.log("SixAxisJoint::setLinearLimit", name + " extent=" + text(l.extent) + " contact=" +
                                                      text(l.contactDistance) + " stiffness=" + text(l.stiffness) +
                                                      " damping=" + text(l.damping) + " restitution=" +
                                                      text(l.restitution));
    }
    void setTwistLimit(const AngularLimitPair& l) override
    {
        owner.log("SixAxisJoint::setTwistLimit", name + " " + text(l.lower) + " " + text(l.upper) + " contact=" +
                                                     text(l.contactDistance) + " stiffness=" + text(l.stiffness) +
                                                     " damping=" + text(l.damping));
    }
    void setSwingLimit(const LimitCone& l) override
    {
        owner.log("SixAxisJoint::setSwingLimit", name + " " + text(l.yAngle) + " " + text(l.zAngle) + " contact=" +
                                                     text(l.contactDistance) + " stiffness=" + text(l.stiffness) +
                                                     " damping=" + text(l.damping));
    }
    void setDrive(DriveAxis axis, const Drive& d) override
    {
        drives_[int(axis) % 5] = d;
        owner.log("SixAxisJoint::setDrive", name + " " + std::to_string(int(axis)) + " stiffness=" +
                                                text(d.stiffness) + " damping=" + text(d.damping) +
                                                " limit=" + text(d.forceLimit) + " flags=" + std::to_string(d.flags));
    }
    Drive drive(DriveAxis axis) const override
    {
        owner.log("SixAxisJoint::drive", name + " " + std::to_string(int(axis)));
        return drives_[int(axis) % 5];
    }
    void setDriveVelocity(const V3& linear, const V3& angular) override
    {
        owner.log("SixAxisJoint::setDriveVelocity", name + " " + text(linear) + " " + text(angular));
    }

private:
    Motion motions_[6] = {Motion::Locked, Motion::Locked, Motion::Locked,
                          Motion::Locked, Motion::Locked, Motion::Locked};
    Drive drives_[5];
};

class RecDistanceJoint final : public RecJoint<DistanceJoint>
{
public:
    using RecJoint::RecJoint;
    void setMinDistance(float d) override { owner.log("DistanceJoint::setMinDistance", name + " " + text(d)); }
    void setMaxDistance(float d) override { owner.log("DistanceJoint::setMaxDistance", name + " " + text(d)); }
    void setStiffness(float s) override { owner.log("DistanceJoint::setStiffness", name + " " + text(s)); }
    void setDamping(float d) override { owner.log("DistanceJoint::setDamping", name + " " + text(d)); }
    void setDistanceFlags(std::uint16_t f) override
    {
        owner.log("DistanceJoint::setDistanceFlags", name + " " + std::to_string(f));
    }
};

class RecBallJoint final : public RecJoint<BallJoint>
{
public:
    using RecJoint::RecJoint;
    void setLimitCone(const LimitCone& l) override
    {
        owner.log("BallJoint::setLimitCone", name + " " + text(l.yAngle) + " " + text(l.zAngle));
    }
    void setLimitEnabled(bool on) override { owner.log("BallJoint::setLimitEnabled", name + " " + text(on)); }
};

class RecCustomConstraint final : public CustomConstraint, public Owned
{
public:
    RecCustomConstraint(RecSdk& sdk, RowGenerator& generator) : Owned(sdk), generator_(generator) {}
    void setFlag(std::uint16_t flag, bool on) override
    {
        flags_ = on ? std::uint16_t(flags_ | flag) : std::uint16_t(flags_ & ~flag);
        owner.log("CustomConstraint::setFlag", name + " " + std::to_string(flag) + " " + text(on));
    }
    std::uint16_t flags() const override { return flags_; }
    void markDirty() override { owner.log("CustomConstraint::markDirty", name); }
    void release() override
    {
        owner.log("CustomConstraint::release", name);
        generator_.onRelease();
        delete this;
    }

private:
    RowGenerator& generator_;
    std::uint16_t flags_ = 0;
};

class RecController;

class RecControllerManager final : public ControllerManager, public Owned
{
public:
    RecControllerManager(RecSdk& sdk, RecWorld& world) : Owned(sdk), world_(world) {}
    ~RecControllerManager() override;
    Controller* create(const ControllerDesc& desc) override;
    void release() override
    {
        owner.log("ControllerManager::release", name);
        delete this;
    }

    RecWorld& world_;
    std::vector<RecController*> controllers_;
};

class RecController final : public Controller, public Owned
{
public:
    RecController(RecSdk& sdk, RecControllerManager& manager, const ControllerDesc& desc)
        : Owned(sdk), manager_(&manager), position_(desc.position)
    {
        actor_ = new RecBody(sdk, Pose{Rot{}, V3{float(desc.position.x), float(desc.position.y),
                                                 float(desc.position.z)}},
                             true, 1.0f);
        actor_->name = sdk.state->nextName("actor");
        actor_->controller_ = this;
    }
    ~RecController() override
    {
        if (manager_ != nullptr) {
            auto& list = manager_->controllers_;
            list.erase(std::find(list.begin(), list.end(), this));
        }
        if (actor_ != nullptr) {
            actor_->controller_ = nullptr;
            delete actor_;
        }
        std::lock_guard<std::mutex> lock(owner.state->mutex);
        owner.state->controllerFlags.erase(this);
    }
    void actorGone() { actor_ = nullptr; }
    std::uint8_t move(const V3& displacement, float minDistance, float elapsed, const ControllerFilter& filter) override
    {
        position_.x += displacement.x;
        position_.y += displacement.y;
        position_.z += displacement.z;
        const std::uint8_t flags = owner.state->nextControllerFlags(this);
        owner.log("Controller::move", name + " " + text(displacement) + " min=" + text(minDistance) +
                                          " dt=" + text(elapsed) + " words=" + text(filter.words) +
                                          " flags=" + std::to_string(filter.flags),
                  std::to_string(flags));
        return flags;
    }
    DoubleV3 position() const override
    {
        owner.log("Controller::position", name, text(position_));
        return position_;
    }
    bool setPosition(const DoubleV3& position) override
    {
        position_ = position;
        owner.log("Controller::setPosition", name + " " + text(position), "true");
        return true;
    }
    void setStepOffset(float offset) override { owner.log("Controller::setStepOffset", name + " " + text(offset)); }
    void setUpDirection(const V3& up) override { owner.log("Controller::setUpDirection", name + " " + text(up)); }
    Actor* actor() const override { return actor_; }
    void release() override
    {
        owner.log("Controller::release", name);
        delete this;
    }

    RecControllerManager* manager_;

private:
    DoubleV3 position_;
    RecBody* actor_ = nullptr;
};

class RecWorld final : public World, public Owned
{
public:
    RecWorld(RecSdk& sdk, const WorldDesc& desc) : Owned(sdk), desc_(desc) {}
    ~RecWorld() override
    {
        while (!actors_.empty()) {
            delete actors_.back();
        }
    }

    Sdk& sdk() const override { return owner; }
    void add(Actor& actor) override
    {
        auto& rec = dynamic_cast<RecActorBase&>(actor);
        const bool ok = rec.world_ == nullptr;
        if (ok) {
            rec.world_ = this;
            actors_.push_back(&rec);
        }
        owner.log("World::add", name + " " + rec.name, text(ok));
    }
    void remove(Actor& actor) override
    {
        auto& rec = dynamic_cast<RecActorBase&>(actor);
        owner.log("World::remove", name + " " + rec.name);
        forget(rec);
    }
    void forget(RecActorBase& rec)
    {
        auto found = std::find(actors_.begin(), actors_.end(), &rec);
        if (found != actors_.end()) {
            actors_.erase(found);
            rec.world_ = nullptr;
        }
    }
    void simulate(float dt) override
    {
        running_ = true;
        ++step_;
        owner.log("World::simulate", name + " " + text(dt) + " step=" + std::to_string(step_));
    }
    bool fetchResults(bool block) override
    {
        const bool ok = running_;
        owner.log("World::fetchResults", name + " block=" + text(block), text(ok));
        if (!ok) {
            return false;
        }
        running_ = false;
        fetched_ = step_;
        deliver(scripts_[step_]);
        return true;
    }
    std::uint32_t activeActors(Actor** buffer, std::uint32_t capacity) const override
    {
        const std::uint32_t n = copy(current().activeActors, buffer, capacity);
        owner.log("World::activeActors", name + " " + std::to_string(capacity), std::to_string(n));
        return n;
    }
    std::uint32_t actorCount(std::uint8_t mask) const override
    {
        std::uint32_t n = 0;
        for (RecActorBase* actor : actors_) {
            n += (std::uint8_t(asActor(actor)->kind()) & mask) != 0 ? 1 : 0;
        }
        owner.log("World::actorCount", name + " " + std::to_string(mask), std::to_string(n));
        return n;
    }
    std::uint32_t actors(std::uint8_t mask, Actor** buffer, std::uint32_t capacity,
                         std::uint32_t start) const override
    {
        std::vector<Actor*> chosen;
        for (RecActorBase* actor : actors_) {
            if ((std::uint8_t(asActor(actor)->kind()) & mask) != 0) {
                chosen.push_back(asActor(actor));
            }
        }
        const std::uint32_t n = copy(chosen, buffer, capacity, start);
        owner.log("World::actors", name + " " + std::to_string(mask) + " " + std::to_string(capacity) + " " +
                                       std::to_string(start),
                  std::to_string(n));
        return n;
    }
    std::uint32_t constraintCount() const override
    {
        const auto n = std::uint32_t(joints().size());
        owner.log("World::constraintCount", name, std::to_string(n));
        return n;
    }
    std::uint32_t constraints(Joint** buffer, std::uint32_t capacity, std::uint32_t start) const override
    {
        const std::uint32_t n = copy(joints(), buffer, capacity, start);
        owner.log("World::constraints", name + " " + std::to_string(capacity) + " " + std::to_string(start),
                  std::to_string(n));
        return n;
    }
    std::uint32_t raycast(const V3& origin, const V3& direction, float distance, std::uint16_t hitFlags,
                          const QueryFilter& filter, QueryFilterHook*, QueryHit* buffer,
                          std::uint32_t capacity) override
    {
        const std::uint32_t n = copy(current().rayHits, buffer, capacity);
        owner.log("World::raycast", name + " " + text(origin) + " " + text(direction) + " " + text(distance) +
                                        " hit=" + std::to_string(hitFlags) + " " + filterText(filter),
                  std::to_string(n));
        return n;
    }
    std::uint32_t sweep(const Geometry& geometry, const Pose& pose, const V3& direction, float distance,
                        std::uint16_t hitFlags, const QueryFilter& filter, QueryFilterHook*, QueryHit* buffer,
                        std::uint32_t capacity) override
    {
        const std::uint32_t n = copy(current().sweepHits, buffer, capacity);
        owner.log("World::sweep", name + " " + text(geometry) + " " + text(pose) + " " + text(direction) + " " +
                                      text(distance) + " hit=" + std::to_string(hitFlags) + " " + filterText(filter),
                  std::to_string(n));
        return n;
    }
    std::uint32_t overlap(const Geometry& geometry, const Pose& pose, const QueryFilter& filter, QueryFilterHook*,
                          QueryHit* buffer, std::uint32_t capacity) override
    {
        const std::uint32_t n = copy(current().overlapHits, buffer, capacity);
        owner.log("World::overlap", name + " " + text(geometry) + " " + text(pose) + " " + filterText(filter),
                  std::to_string(n));
        return n;
    }
    void setGravity(const V3& gravity) override
    {
        desc_.gravity = gravity;
        owner.log("World::setGravity", name + " " + text(gravity));
    }
    V3 gravity() const override
    {
        owner.log("World::gravity", name, text(desc_.gravity));
        return desc_.gravity;
    }
    void setVisualisation(std::uint32_t parameter, float value) override
    {
        owner.log("World::setVisualisation", name + " " + std::to_string(parameter) + " " + text(value));
    }
    void setCullingBox(const Bounds& box) override
    {
        owner.log("World::setCullingBox", name + " " + text(box.min) + " " + text(box.max));
    }
    DebugOutput debugOutput() const override
    {
        owner.log("World::debugOutput", name, "0 0");
        return DebugOutput{};
    }
    ControllerManager* createControllerManager() override
    {
        RecControllerManager* manager = nullptr;
        if (!owner.state->fails("World::createControllerManager")) {
            manager = new RecControllerManager(owner, *this);
            manager->name = owner.state->nextName("controllers");
        }
        owner.log("World::createControllerManager", name, manager != nullptr ? manager->name : "failed");
        return manager;
    }
    void release() override
    {
        owner.log("World::release", name);
        delete this;
    }

    RecordingPhysics::StepScript& script(std::uint32_t step) { return scripts_[step]; }
    ContactModifyHook* hook() const { return desc_.contactModifyHook; }

private:
    static Actor* asActor(RecActorBase* actor) { return actor->self_; }

    template <typename T>
    static std::uint32_t copy(const std::vector<T*>& from, T** buffer, std::uint32_t capacity,
                              std::uint32_t start = 0)
    {
        std::uint32_t n = 0;
        for (std::size_t i = start; i < from.size() && n < capacity; ++i) {
            buffer[n++] = from[i];
        }
        return n;
    }
    static std::uint32_t copy(const std::vector<QueryHit>& from, QueryHit* buffer, std::uint32_t capacity)
    {
        const std::uint32_t n = std::min<std::uint32_t>(capacity, std::uint32_t(from.size()));
        std::copy(from.begin(), from.begin() + n, buffer);
        return n;
    }
    static std::string filterText(const QueryFilter& filter)
    {
        return "filter=" + text(filter.words) + "/" + std::to_string(filter.flags);
    }

    /// The joints whose actors are in this world.
    std::vector<Joint*> joints() const
    {
        std::vector<Joint*> mine;
        for (RecJointBase* joint : owner.joints) {
            Actor* a0 = joint->actors_[0];
            Actor* a1 = joint->actors_[1];
            if ((a0 != nullptr && a0->world() == this) || (a1 != nullptr && a1->world() == this)) {
                mine.push_back(dynamic_cast<Joint*>(joint));
            }
        }
        return mine;
    }

    const RecordingPhysics::StepScript& current() const
    {
        static const RecordingPhysics::StepScript none;
        auto found = scripts_.find(fetched_);
        return found != scripts_.end() ? found->second : none;
    }

    void deliver(const RecordingPhysics::StepScript& script)
    {
        for (Actor* actor : script.wakes) {
            if (auto* rec = dynamic_cast<RecActorBase*>(actor)) {
                rec->sleeping_ = false;
            }
        }
        for (Actor* actor : script.sleeps) {
            if (auto* rec = dynamic_cast<RecActorBase*>(actor)) {
                rec->sleeping_ = true;
            }
        }
        WorldEvents* events = desc_.events;
        if (events == nullptr) {
            return;
        }
        for (const auto& contact : script.contacts) {
            std::vector<ContactPair> pairs;
            for (const auto& pair : contact.pairs) {
                pairs.push_back(ContactPair{pair.shape0, pair.shape1, pair.events, pair.points.data(),
                                            std::uint32_t(pair.points.size())});
            }
            events->onContact(contact.header, pairs.data(), std::uint32_t(pairs.size()));
        }
        if (!script.triggers.empty()) {
            events->onTrigger(script.triggers.data(), std::uint32_t(script.triggers.size()));
        }
        if (!script.breaks.empty()) {
            events->onBreak(script.breaks.data(), std::uint32_t(script.breaks.size()));
        }
        if (!script.wakes.empty()) {
            events->onWake(script.wakes.data(), std::uint32_t(script.wakes.size()));
        }
        if (!script.sleeps.empty()) {
            events->onSleep(script.sleeps.data(), std::uint32_t(script.sleeps.size()));
        }
    }

    WorldDesc desc_;
    std::vector<RecActorBase*> actors_;
    std::map<std::uint32_t, RecordingPhysics::StepScript> scripts_;
    std::uint32_t step_ = 0;
    std::uint32_t fetched_ = 0;
    bool running_ = false;
};

RecActorBase::~RecActorBase()
{
    if (controller_ != nullptr) {
        controller_->actorGone();
    }
    for (RecJointBase* joint : owner.joints) {
        joint->forget(self_);
    }
    if (world_ != nullptr) {
        world_->forget(*this);
    }
    for (RecShape* shape : shapes_) {
        delete shape;
    }
}

template <typename Interface>
World* RecActor<Interface>::world() const
{
    return world_;
}

Pose RecShape::worldPose() const
{
    const Pose pose = actor_ != nullptr ? compose(actor_->pose_, local_) : local_;
    owner.log("Shape::worldPose", name, text(pose));
    return pose;
}

Actor* RecShape::actor() const
{
    return actor_ != nullptr ? actor_->self_ : nullptr;
}

RecControllerManager::~RecControllerManager()
{
    while (!controllers_.empty()) {
        delete controllers_.back();
    }
}

Controller* RecControllerManager::create(const ControllerDesc& desc)
{
    RecController* controller = nullptr;
    if (!owner.state->fails("ControllerManager::create")) {
        controller = new RecController(owner, *this, desc);
        controller->name = owner.state->nextName("controller");
        controllers_.push_back(controller);
        world_.add(*controller->actor());
    }
    owner.log("ControllerManager::create",
              name + " kind=" + std::to_string(int(desc.kind)) + " at=" + text(desc.position) +
                  " step=" + text(desc.stepOffset) + " slope=" + text(desc.slopeLimit),
              controller != nullptr ? controller->name : "failed");
    return controller;
}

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

} // namespace

RecordingPhysics::Contacts::Contacts(std::vector<ContactPoint> from)
    : points(std::move(from)), maxImpulses(points.size(), -1.0f), ignored(points.size(), false)
{
}

std::uint32_t RecordingPhysics::Contacts::size() const
{
    return std::uint32_t(points.size());
}

ContactPoint RecordingPhysics::Contacts::point(std::uint32_t i) const
{
    return i < points.size() ? points[i] : ContactPoint{};
}

void RecordingPhysics::Contacts::setMaxImpulse(std::uint32_t i, float maxImpulse)
{
    if (i < points.size()) {
        maxImpulses[i] = maxImpulse;
    }
}

void RecordingPhysics::Contacts::ignore(std::uint32_t i)
{
    if (i < points.size()) {
        ignored[i] = true;
    }
}

RecordingPhysics::RecordingPhysics() : state_(std::make_shared<State>()) {}

RecordingPhysics::~RecordingPhysics() = default;

Sdk* RecordingPhysics::createSdk(ErrorSink*, TaskDispatcher* dispatcher)
{
    RecSdk* sdk = nullptr;
    if (!state_->fails("Sdk::create")) {
        sdk = new RecSdk(state_, state_->nextName("sdk"));
    }
    state_->log("Sdk::create", std::string("workers=") + (dispatcher != nullptr ? std::to_string(dispatcher->workerCount()) : "none"),
                sdk != nullptr ? "sdk" : "failed");
    return sdk;
}

std::vector<std::string> RecordingPhysics::log() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->lines;
}

void RecordingPhysics::clearLog()
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->lines.clear();
}

void RecordingPhysics::failNext(const std::string& operation, int count)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->failures[operation] += count;
}

RecordingPhysics::StepScript& RecordingPhysics::script(World& world, std::uint32_t step)
{
    return dynamic_cast<RecWorld&>(world).script(step);
}

void RecordingPhysics::scriptControllerFlags(Controller& controller, std::vector<std::uint8_t> flags)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->controllerFlags[&controller] = std::move(flags);
}

void RecordingPhysics::setGeometryOverlap(bool overlapping)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->geometryOverlap = overlapping;
}

bool RecordingPhysics::runModifiers(World& world, ModifiablePair* pairs, std::uint32_t count)
{
    auto& rec = dynamic_cast<RecWorld&>(world);
    ContactModifyHook* hook = rec.hook();
    state_->log("World::runModifiers", rec.name + " " + std::to_string(count), text(hook != nullptr));
    if (hook == nullptr) {
        return false;
    }
    hook->modify(pairs, count);
    return true;
}

} // namespace qz::platform::phys
