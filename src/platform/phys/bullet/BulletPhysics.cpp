#include "platform/phys/bullet/BulletPhysics.h"

#include "platform/phys/Actor.h"
#include "platform/phys/Controller.h"
#include "platform/phys/Joint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/phys/bullet/BulletJoints.h"
#include "platform/phys/bullet/CookedFormat.h"
#include "platform/phys/bullet/SweepController.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

namespace qz::platform::phys::bullet {

namespace {

// ---------------------------------------------------------------------------------------
// Conversions

btVector3 bt(const V3& v)
{
    return btVector3(v.x, v.y, v.z);
}

V3 v3(const btVector3& v)
{
    return V3{float(v.x()), float(v.y()), float(v.z())};
}

btQuaternion bt(const Rot& r)
{
    return btQuaternion(r.x, r.y, r.z, r.w);
}

Rot rot(const btQuaternion& q)
{
    return Rot{float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}

btTransform bt(const Pose& p)
{
    return btTransform(bt(p.q), bt(p.p));
}

Pose pose(const btTransform& t)
{
    return Pose{rot(t.getRotation()), v3(t.getOrigin())};
}

bool finite(const V3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// What a collision shape stands for: a child of an actor's compound, the companion object
/// of a trigger shape, or a plane (its own object).
enum ShapeRole : int
{
    CHILD = 0,
    TRIGGER = 1,
    PLANE = 2,
};

/// The world's lock: steps and changes hold it alone, queries share it. A writer that waits
/// holds new readers back, so a stream of queries cannot starve the step.
class WorldLock
{
public:
    void lock()
    {
        {
            std::lock_guard<std::mutex> gate(gate_);
            ++writers_;
        }
        lock_.lock();
        {
            std::lock_guard<std::mutex> gate(gate_);
            --writers_;
        }
        open_.notify_all();
    }
    void unlock() { lock_.unlock(); }
    void lock_shared()
    {
        {
            std::unique_lock<std::mutex> gate(gate_);
            open_.wait(gate, [this] { return writers_ == 0; });
        }
        lock_.lock_shared();
    }
    void unlock_shared() { lock_.unlock_shared(); }

private:
    std::shared_mutex lock_;
    std::mutex gate_;
    std::condition_variable open_;
    int writers_ = 0;
};

class BtSdk;
class BtWorld;
class BtActorBase;
class BtShape;

/// What a collision object of this back end points to.
struct ObjectInfo
{
    BtActorBase* actor = nullptr;
    /// The shape of a trigger or plane object; null for an actor's body.
    BtShape* shape = nullptr;
    ShapeRole role = CHILD;
};

const ObjectInfo* infoOf(const btCollisionObject* object)
{
    return object != nullptr ? static_cast<const ObjectInfo*>(object->getUserPointer()) : nullptr;
}

/// Objects the Sdk ends when it is released before them.
class Owned
{
public:
    explicit Owned(BtSdk& sdk);
    virtual ~Owned();
    BtSdk& owner;
};

// ---------------------------------------------------------------------------------------
// Materials and meshes

class BtMaterial final : public Material, public Owned
{
public:
    BtMaterial(BtSdk& sdk, float s, float d, float r) : Owned(sdk), s_(s), d_(d), r_(r) {}
    float staticFriction() const override { return s_; }
    float dynamicFriction() const override { return d_; }
    float restitution() const override { return r_; }
    void setFrictionCombine(CombineMode mode) override { friction_ = mode; }
    void setRestitutionCombine(CombineMode mode) override { restitution_ = mode; }
    void release() override { drop(); }

    /// Shapes hold a reference, so a material released by its creator stays while in use.
    void hold() { ++references_; }
    void drop()
    {
        if (--references_ == 0) {
            delete this;
        }
    }

    CombineMode friction_ = CombineMode::Average;
    CombineMode restitution_ = CombineMode::Average;

private:
    float s_;
    float d_;
    float r_;
    std::atomic<int> references_{1};
};

template <typename Interface>
class BtMesh : public Interface, public Owned
{
public:
    explicit BtMesh(BtSdk& sdk) : Owned(sdk) {}
    void addRef() override { ++references_; }
    void release() override
    {
        if (--references_ == 0) {
            delete this;
        }
    }

private:
    std::atomic<std::uint32_t> references_{1};
};

class BtConvexMesh final : public BtMesh<ConvexMesh>
{
public:
    BtConvexMesh(BtSdk& sdk, std::vector<V3> vertices) : BtMesh(sdk), vertices(std::move(vertices))
    {
        // Volume from the hull's faces, fanned from the first hull vertex.
        btConvexHullComputer hull;
        hull.compute(&this->vertices[0].x, sizeof(V3), int(this->vertices.size()), 0.0f, 0.0f);
        for (int f = 0; f < hull.faces.size(); ++f) {
            const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
            const btVector3 a = hull.vertices[first->getSourceVertex()];
            const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
            while (edge->getTargetVertex() != first->getSourceVertex()) {
                const btVector3 b = hull.vertices[edge->getSourceVertex()];
                const btVector3 c = hull.vertices[edge->getTargetVertex()];
                volume += float(a.dot(b.cross(c))) / 6.0f;
                edge = edge->getNextEdgeOfFace();
            }
        }
        volume = std::fabs(volume);
    }
    std::uint32_t vertexCount() const override { return std::uint32_t(vertices.size()); }

    std::vector<V3> vertices;
    float volume = 0.0f;
};

class BtTriangleMesh final : public BtMesh<TriangleMesh>
{
public:
    BtTriangleMesh(BtSdk& sdk, TriangleData data) : BtMesh(sdk), data_(std::move(data))
    {
        array_ = std::make_unique<btTriangleIndexVertexArray>(
            int(data_.indices.size() / 3), reinterpret_cast<int*>(data_.indices.data()), int(3 * sizeof(std::uint32_t)),
            int(data_.vertices.size()), &data_.vertices[0].x, int(sizeof(V3)));
        shape = std::make_unique<btBvhTriangleMeshShape>(array_.get(), true);
    }
    std::uint32_t vertexCount() const override { return std::uint32_t(data_.vertices.size()); }
    std::uint32_t triangleCount() const override { return std::uint32_t(data_.indices.size() / 3); }

    std::unique_ptr<btBvhTriangleMeshShape> shape;

private:
    TriangleData data_;
    std::unique_ptr<btTriangleIndexVertexArray> array_;
};

/// Applies a mesh scale (along the axes of its rotated frame) to a point.
V3 scaled(const MeshScale& s, const V3& p)
{
    const Rot inverse{-s.rotation.x, -s.rotation.y, -s.rotation.z, s.rotation.w};
    V3 local = rotate(inverse, p);
    local = V3{local.x * s.scale.x, local.y * s.scale.y, local.z * s.scale.z};
    return rotate(s.rotation, local);
}

/// The volume a geometry encloses (0 for planes and triangle meshes).
float volumeOf(const AnyGeometry& g)
{
    constexpr float pi = 3.14159265358979f;
    switch (g.type()) {
    case GeometryType::Sphere:
        return 4.0f / 3.0f * pi * std::pow(g.sphere().radius, 3.0f);
    case GeometryType::Capsule: {
        const float r = g.capsule().radius;
        return pi * r * r * 2.0f * g.capsule().halfHeight + 4.0f / 3.0f * pi * r * r * r;
    }
    case GeometryType::Box: {
        const V3& h = g.box().halfExtents;
        return 8.0f * h.x * h.y * h.z;
    }
    case GeometryType::ConvexMesh: {
        const auto& c = g.convexMesh();
        const V3& s = c.scale.scale;
        return static_cast<const BtConvexMesh*>(c.mesh)->volume * std::fabs(s.x * s.y * s.z);
    }
    default:
        return 0.0f;
    }
}

/// Whether the geometry's values can make a shape.
bool valid(const Geometry& g)
{
    switch (g.type) {
    case GeometryType::Sphere: {
        const float r = static_cast<const SphereGeometry&>(g).radius;
        return std::isfinite(r) && r > 0.0f;
    }
    case GeometryType::Plane: {
        const auto& p = static_cast<const PlaneGeometry&>(g);
        return finite(p.normal) && std::isfinite(p.d) && (p.normal.x != 0.0f || p.normal.y != 0.0f || p.normal.z != 0.0f);
    }
    case GeometryType::Capsule: {
        const auto& c = static_cast<const CapsuleGeometry&>(g);
        return std::isfinite(c.radius) && std::isfinite(c.halfHeight) && c.radius > 0.0f && c.halfHeight >= 0.0f;
    }
    case GeometryType::Box: {
        const V3& h = static_cast<const BoxGeometry&>(g).halfExtents;
        return finite(h) && h.x > 0.0f && h.y > 0.0f && h.z > 0.0f;
    }
    case GeometryType::ConvexMesh: {
        const auto& c = static_cast<const ConvexMeshGeometry&>(g);
        return c.mesh != nullptr && finite(c.scale.scale);
    }
    case GeometryType::TriangleMesh: {
        const auto& t = static_cast<const TriangleMeshGeometry&>(g);
        return t.mesh != nullptr && finite(t.scale.scale);
    }
    default:
        return false;
    }
}

/// A new collision shape for the geometry (valid(g) holds).
std::unique_ptr<btCollisionShape> makeShape(const Geometry& g)
{
    switch (g.type) {
    case GeometryType::Sphere:
        return std::make_unique<btSphereShape>(static_cast<const SphereGeometry&>(g).radius);
    case GeometryType::Plane: {
        // The plane n·x + d = 0 (the distance as the engine gives it).
        const auto& p = static_cast<const PlaneGeometry&>(g);
        return std::make_unique<btStaticPlaneShape>(bt(p.normal).normalized(), -p.d);
    }
    case GeometryType::Capsule: {
        const auto& c = static_cast<const CapsuleGeometry&>(g);
        return std::make_unique<btCapsuleShapeX>(c.radius, 2.0f * c.halfHeight);
    }
    case GeometryType::Box:
        return std::make_unique<btBoxShape>(bt(static_cast<const BoxGeometry&>(g).halfExtents));
    case GeometryType::ConvexMesh: {
        const auto& c = static_cast<const ConvexMeshGeometry&>(g);
        auto hull = std::make_unique<btConvexHullShape>();
        for (const V3& p : static_cast<const BtConvexMesh*>(c.mesh)->vertices) {
            hull->addPoint(bt(scaled(c.scale, p)), false);
        }
        hull->recalcLocalAabb();
        return hull;
    }
    case GeometryType::TriangleMesh: {
        const auto& t = static_cast<const TriangleMeshGeometry&>(g);
        return std::make_unique<btScaledBvhTriangleMeshShape>(static_cast<BtTriangleMesh*>(t.mesh)->shape.get(),
                                                              bt(t.scale.scale));
    }
    default:
        return nullptr;
    }
}

CookedMesh* meshOf(const AnyGeometry& g)
{
    if (g.type() == GeometryType::ConvexMesh) {
        return g.convexMesh().mesh;
    }
    if (g.type() == GeometryType::TriangleMesh) {
        return g.triangleMesh().mesh;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Sdk

class BtCooker final : public Cooker
{
public:
    bool cookConvex(const V3* points, std::uint32_t stride, std::uint32_t count, std::uint32_t vertexLimit,
                    ByteOutput& out) override;
    bool cookTriangleMesh(const V3* points, std::uint32_t stride, std::uint32_t pointCount, const void* indices,
                          bool indices16, std::uint32_t triangleCount, ByteOutput& out) override;
    void setTarget(std::uint32_t platform) override { target_ = platform; }
    std::uint32_t target() const override { return target_; }

private:
    std::uint32_t target_ = 0;
};

class BtSdk final : public Sdk, public JointHost
{
public:
    BtSdk(ErrorSink* errors, TaskDispatcher* dispatcher)
        : errors(errors), dispatcher(dispatcher), dispatch_(&configuration_)
    {
    }
    ~BtSdk() override;

    World* createWorld(const WorldDesc& desc) override;
    Material* createMaterial(float staticFriction, float dynamicFriction, float restitution) override;
    ConvexMesh* createConvexMesh(ByteInput& input) override;
    TriangleMesh* createTriangleMesh(ByteInput& input) override;
    Cooker& cooker() override { return cooker_; }
    Actor* createStatic(const Pose& pose, const Geometry& geometry, Material& material,
                        const Pose& shapeOffset) override;
    Body* createDynamic(const Pose& pose, const Geometry& geometry, Material& material, float density,
                        const Pose& shapeOffset) override;
    Body* createKinematic(const Pose& pose, const Geometry& geometry, Material& material, float density,
                          const Pose& shapeOffset) override;
    Actor* createPlane(const V3& normal, float distance, Material& material) override;
    SixAxisJoint* createSixAxisJoint(Actor* actor0, const Pose& frame0, Actor* actor1, const Pose& frame1) override;
    DistanceJoint* createDistanceJoint(Actor*, const Pose&, Actor*, const Pose&) override
    {
        return notProvided<DistanceJoint>("createDistanceJoint");
    }
    BallJoint* createBallJoint(Actor*, const Pose&, Actor*, const Pose&) override
    {
        return notProvided<BallJoint>("createBallJoint");
    }
    CustomConstraint* createCustomConstraint(Actor*, Actor*, RowGenerator&, std::uint32_t) override
    {
        return notProvided<CustomConstraint>("createCustomConstraint");
    }
    ParticleFluid* createParticleFluid(std::uint32_t) override
    {
        return notProvided<ParticleFluid>("createParticleFluid");
    }
    IndexPool* createIndexPool(std::uint32_t) override { return notProvided<IndexPool>("createIndexPool"); }
    bool overlap(const Geometry& a, const Pose& poseA, const Geometry& b, const Pose& poseB) override;
    Bounds worldBounds(const Geometry& geometry, const Pose& pose, float inflation) override;
    void release() override { delete this; }

    void report(int code, const std::string& text)
    {
        if (errors != nullptr) {
            errors->report(code, text.c_str(), __FILE__, __LINE__);
        }
    }

    // Joints (the JointHost side).
    btRigidBody* jointBody(Actor* actor, Pose& actorInBody) override;
    void placeJoint(BulletSixAxisJoint& joint) override;
    void changeJoint(BulletSixAxisJoint& joint, const std::function<void()>& change) override;
    void releaseJoint(BulletSixAxisJoint& joint) override;
    /// An actor joined a world: its joints follow it in.
    void placeJointsOf(Actor* actor);
    /// An actor ends: its joints drop it.
    void jointActorEnded(Actor* actor);

    ErrorSink* errors;
    TaskDispatcher* dispatcher;
    /// Meshes may be made and released on loading threads.
    std::mutex objectsMutex;
    std::set<Owned*> objects;

private:
    template <typename T>
    T* notProvided(const char* what)
    {
        report(2, std::string("qz::platform::phys::Sdk::") + what + " - not provided by the Bullet back end");
        return nullptr;
    }
    template <typename T>
    T* createRigid(const Pose& pose, const Geometry& geometry, Material& material, float density,
                   const Pose& shapeOffset, bool kinematic);

    std::vector<BulletSixAxisJoint*> joints_;
    BtCooker cooker_;
    /// For the geometry functions, which run on any thread.
    std::mutex geometryMutex_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatch_;
};

Owned::Owned(BtSdk& sdk) : owner(sdk)
{
    std::lock_guard<std::mutex> lock(owner.objectsMutex);
    owner.objects.insert(this);
}

Owned::~Owned()
{
    std::lock_guard<std::mutex> lock(owner.objectsMutex);
    owner.objects.erase(this);
}

// ---------------------------------------------------------------------------------------
// Contact probes: whether two placed shapes touch (distance at most 0), and where.

struct Probe
{
    bool touching = false;
    float depth = 0.0f;
    btVector3 normalOnB{0, 0, 0};
    btVector3 point{0, 0, 0};
};

/// Keeps the deepest touching point an algorithm finds.
class ProbeResult : public btManifoldResult
{
public:
    ProbeResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, Probe& probe)
        : btManifoldResult(a, b), probe_(probe)
    {
    }
    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld, btScalar distance) override
    {
        if (distance <= 0 && (!probe_.touching || distance < probe_.depth)) {
            probe_.touching = true;
            probe_.depth = float(distance);
            probe_.normalOnB = normalOnBInWorld;
            probe_.point = pointInWorld;
        }
    }

private:
    Probe& probe_;
};

bool probe(btCollisionDispatcher& dispatcher, const btCollisionShape* a, const btTransform& ta,
           const btCollisionShape* b, const btTransform& tb, Probe& result)
{
    btCollisionObject objectA;
    btCollisionObject objectB;
    objectA.setCollisionShape(const_cast<btCollisionShape*>(a));
    objectA.setWorldTransform(ta);
    objectB.setCollisionShape(const_cast<btCollisionShape*>(b));
    objectB.setWorldTransform(tb);
    btCollisionObjectWrapper wrapA(nullptr, a, &objectA, ta, -1, -1);
    btCollisionObjectWrapper wrapB(nullptr, b, &objectB, tb, -1, -1);
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (algorithm == nullptr) {
        return false;
    }
    btDispatcherInfo info;
    ProbeResult collected(&wrapA, &wrapB, result);
    algorithm->processCollision(&wrapA, &wrapB, info, &collected);
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return result.touching;
}

// ---------------------------------------------------------------------------------------
// Shapes and actors

class BtShape final : public Shape
{
public:
    BtShape(BtActorBase& actor, const Geometry& geometry, Material& material, std::uint8_t flags);
    ~BtShape() override;

    AnyGeometry geometry() const override { return geometry_; }
    bool setGeometry(const Geometry& geometry) override;
    Pose localPose() const override { return local_; }
    void setLocalPose(const Pose& pose) override;
    Pose worldPose() const override;
    void setMaterials(Material* const* materials, std::uint16_t count) override;
    FilterWords simulationFilter() const override { return simulation_; }
    void setSimulationFilter(const FilterWords& words) override;
    FilterWords queryFilter() const override { return query_; }
    void setQueryFilter(const FilterWords& words) override;
    std::uint8_t flags() const override { return flags_; }
    void setFlag(std::uint8_t flag, bool on) override;
    Actor* actor() const override;
    void* userData() const override { return userData_; }
    void setUserData(void* data) override { userData_ = data; }
    bool raycast(const V3& origin, const V3& direction, float distance, ShapeRayHit& hit) const override;

    /// The shape's collision shape in its actor's compound (or its plane).
    btCollisionShape* collision() const { return collision_.get(); }
    bool isPlane() const { return geometry_.type() == GeometryType::Plane; }
    /// The material contacts use (the first).
    const BtMaterial* material() const { return materials_.empty() ? nullptr : materials_.front(); }
    /// Attributes for the filter shader.
    std::uint32_t attributes(bool asTrigger) const;
    /// The separate object of a trigger or plane shape, or null.
    btCollisionObject* object() const { return object_.get(); }
    /// Places the trigger or plane object at the actor's pose.
    void placeObject();
    /// Makes or drops the separate objects as the flags and geometry ask.
    void rebuildObjects();

    BtActorBase* actor_;

private:
    void setCollision(const Geometry& geometry);

    AnyGeometry geometry_;
    Pose local_;
    std::vector<BtMaterial*> materials_;
    FilterWords simulation_;
    FilterWords query_;
    std::uint8_t flags_;
    void* userData_ = nullptr;
    std::unique_ptr<btCollisionShape> collision_;
    /// The trigger's own copy of its geometry.
    std::unique_ptr<btCollisionShape> triggerShape_;
    std::unique_ptr<btCollisionObject> object_;
    ObjectInfo info_;
};

class BtActorBase : public Owned
{
public:
    BtActorBase(BtSdk& sdk, const Pose& pose, ActorKind kind, bool kinematic);
    ~BtActorBase() override;

    Actor& self() { return *self_; }

    Pose actorPose() const { return compose(pose(body_->getWorldTransform()), inverseCom()); }
    void setActorPose(const Pose& p);
    Pose inverseCom() const
    {
        const Rot inv{-com_.q.x, -com_.q.y, -com_.q.z, com_.q.w};
        const V3 back = rotate(inv, com_.p);
        return Pose{inv, V3{-back.x, -back.y, -back.z}};
    }
    /// The transform of a shape's child in the compound: the local pose seen from the COM.
    btTransform childTransform(const BtShape& shape) const { return bt(compose(inverseCom(), shape.localPose())); }
    void attach(BtShape& shape);
    void detach(BtShape& shape);
    /// Takes the shape's collision shapes out of the simulation, or puts them back.
    void unhook(BtShape& shape);
    void hook(BtShape& shape);
    /// A body of one shape placed at its centre collides with that shape directly; any other
    /// collides with its compound.
    void chooseCollisionShape();
    void childChanged(BtShape& shape);
    /// Moves the COM (body frame) to com, keeping the actor where it is.
    void setCentreOfMass(const Pose& com);
    /// Mass, COM and inertia from the shapes at this density; false when they give no volume.
    bool updateMass(float density, bool densityIsMass);
    void refreshInWorld();
    bool isDynamic() const { return kind_ == ActorKind::Dynamic && !kinematic_; }
    bool isKinematic() const { return kinematic_; }
    /// The shape of a compound child index.
    BtShape* childShape(int index) const
    {
        return index >= 0 && index < compound_.getNumChildShapes()
                   ? static_cast<BtShape*>(compound_.getChildShape(index)->getUserPointer())
                   : nullptr;
    }

    ActorKind kind_;
    bool kinematic_;
    BtWorld* world_ = nullptr;
    Actor* self_ = nullptr;
    btCompoundShape compound_;
    std::unique_ptr<btRigidBody> body_;
    ObjectInfo info_;
    std::vector<BtShape*> shapes_;
    Pose com_;
    float mass_ = 0.0f;
    btVector3 inertia_{0, 0, 0};
    void* userData_ = nullptr;
    std::uint8_t dominance_ = 0;
    float maxAngular_ = 7.0f;
    bool hasTarget_ = false;
    Pose target_;
    bool wasSleeping_ = false;
};

/// The writer's side of the world lock, when the actor is in a world: changes wait for a
/// running step.
std::unique_lock<WorldLock> writeLock(BtActorBase* actor);

template <typename Interface>
class BtActor : public Interface, public BtActorBase
{
public:
    BtActor(BtSdk& sdk, const Pose& pose, ActorKind kind, bool kinematic) : BtActorBase(sdk, pose, kind, kinematic)
    {
        self_ = this;
    }

    ActorKind kind() const override { return kind_; }
    Sdk& sdk() const override { return owner; }
    World* world() const override;
    Pose pose() const override { return actorPose(); }
    void setPose(const Pose& p, bool wake) override
    {
        auto lock = writeLock(this);
        setActorPose(p);
        if (wake && kind_ == ActorKind::Dynamic) {
            body_->activate(true);
        }
    }
    std::uint32_t shapeCount() const override { return std::uint32_t(shapes_.size()); }
    std::uint32_t shapes(Shape** buffer, std::uint32_t capacity, std::uint32_t start) const override
    {
        std::uint32_t n = 0;
        for (std::size_t i = start; i < shapes_.size() && n < capacity; ++i) {
            buffer[n++] = shapes_[i];
        }
        return n;
    }
    Shape* createShape(const Geometry& geometry, Material& material, std::uint8_t flags) override
    {
        if (!valid(geometry) || (geometry.type == GeometryType::Plane && kind_ != ActorKind::Static) ||
            (geometry.type == GeometryType::TriangleMesh && isDynamic())) {
            return nullptr;
        }
        auto lock = writeLock(this);
        auto* shape = new BtShape(*this, geometry, material, flags);
        attach(*shape);
        return shape;
    }
    void detachShape(Shape& shape) override
    {
        auto found = std::find(shapes_.begin(), shapes_.end(), &shape);
        if (found == shapes_.end()) {
            return;
        }
        auto lock = writeLock(this);
        delete static_cast<BtShape*>(&shape);
    }
    void* userData() const override { return userData_; }
    void setUserData(void* data) override { userData_ = data; }
    std::uint8_t dominance() const override { return dominance_; }
    void setDominance(std::uint8_t group) override { dominance_ = group; }
    void setFlag(ActorFlag flag, bool on) override;
    Bounds worldBounds(float inflation) const override;
    void release() override
    {
        auto lock = writeLock(this);
        delete this;
    }
};

class BtStatic final : public BtActor<Actor>
{
public:
    BtStatic(BtSdk& sdk, const Pose& pose) : BtActor(sdk, pose, ActorKind::Static, false) {}
};

/// Bullet's damping multiplies velocities by (1 - c)^dt; the engine's coefficient divides them
/// by 1 + c·dt. The two agree at a 60 Hz step.
float bulletDamping(float coefficient)
{
    const float c = std::max(0.0f, coefficient);
    return 1.0f - std::pow(1.0f + c / 60.0f, -60.0f);
}

class BtBody final : public BtActor<Body>
{
public:
    BtBody(BtSdk& sdk, const Pose& pose, bool kinematic) : BtActor(sdk, pose, ActorKind::Dynamic, kinematic)
    {
        body_->setDamping(0.0f, bulletDamping(0.05f));
        setSleepThreshold(0.005f);
    }

    bool isKinematic() const override { return kinematic_; }
    void setKinematic(bool on) override
    {
        auto lock = writeLock(this);
        kinematic_ = on;
        hasTarget_ = false;
        applyMass();
        refreshInWorld();
    }
    V3 linearVelocity() const override { return v3(body_->getLinearVelocity()); }
    void setLinearVelocity(const V3& v, bool wake) override
    {
        body_->setLinearVelocity(bt(v));
        wakeIf(wake);
    }
    V3 angularVelocity() const override { return v3(body_->getAngularVelocity()); }
    void setAngularVelocity(const V3& v, bool wake) override
    {
        body_->setAngularVelocity(bt(v));
        wakeIf(wake);
    }
    void addForce(const V3& force, ForceMode mode, bool wake) override
    {
        if (kinematic_) {
            return;
        }
        const btVector3 f = bt(force);
        switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(f * mass_);
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(f * mass_);
            break;
        }
        wakeIf(wake);
    }
    void addTorque(const V3& torque, ForceMode mode, bool wake) override
    {
        if (kinematic_) {
            return;
        }
        btVector3 t = bt(torque);
        if (mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration) {
            t = worldInertia() * t;
        }
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
            body_->applyTorque(t);
        } else {
            body_->applyTorqueImpulse(t);
        }
        wakeIf(wake);
    }
    void addForceAtPoint(const V3& force, const V3& point, ForceMode mode, bool wake) override
    {
        if (kinematic_) {
            return;
        }
        const btVector3 relative = bt(point) - body_->getCenterOfMassPosition();
        btVector3 f = bt(force);
        if (mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration) {
            f *= mass_;
        }
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
            body_->applyForce(f, relative);
        } else {
            body_->applyImpulse(f, relative);
        }
        wakeIf(wake);
    }
    float mass() const override { return mass_; }
    void setMass(float mass) override
    {
        if (!(mass > 0.0f) || !std::isfinite(mass)) {
            return;
        }
        if (mass_ > 0.0f) {
            inertia_ *= mass / mass_;
        }
        mass_ = mass;
        applyMass();
    }
    bool setMassAndUpdateInertia(float mass) override
    {
        auto lock = writeLock(this);
        return mass > 0.0f && std::isfinite(mass) && updateMass(mass, true);
    }
    Pose centreOfMassPose() const override { return com_; }
    void setDamping(float linear, float angular) override
    {
        body_->setDamping(bulletDamping(linear), bulletDamping(angular));
    }
    void setSolverIterations(std::uint32_t position, std::uint32_t velocity) override;
    void setMaxAngularVelocity(float maximum) override { maxAngular_ = maximum; }
    void setSleepThreshold(float threshold) override
    {
        const float speed = std::sqrt(2.0f * std::max(0.0f, threshold));
        body_->setSleepingThresholds(speed, speed);
    }
    bool isSleeping() const override { return !kinematic_ && !body_->isActive(); }
    void wakeUp() override { body_->activate(true); }
    void putToSleep() override
    {
        if (kinematic_) {
            return;
        }
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
    void setKinematicTarget(const Pose& target) override
    {
        if (kinematic_) {
            target_ = target;
            hasTarget_ = true;
        }
    }

    /// Sets Bullet's mass properties: kinematic bodies have none.
    void applyMass()
    {
        if (kinematic_) {
            body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body_->setMassProps(0.0f, btVector3(0, 0, 0));
            body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
            body_->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body_->setMassProps(mass_, inertia_);
            if (body_->getActivationState() == DISABLE_DEACTIVATION) {
                body_->forceActivationState(ACTIVE_TAG);
            }
        }
        body_->updateInertiaTensor();
    }

private:
    void wakeIf(bool wake)
    {
        if (wake && !kinematic_) {
            body_->activate(true);
        }
    }
    btMatrix3x3 worldInertia() const
    {
        const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
        btMatrix3x3 local;
        local.setIdentity();
        local[0][0] = inertia_.x();
        local[1][1] = inertia_.y();
        local[2][2] = inertia_.z();
        return basis * local * basis.transpose();
    }
};

// ---------------------------------------------------------------------------------------
// The world

/// Everything one step found, kept for delivery at the fetch.
struct StepEvents
{
    struct Pair
    {
        BtShape* shape0 = nullptr;
        BtShape* shape1 = nullptr;
        std::uint16_t events = 0;
        std::vector<ContactPoint> points;
    };
    struct Header
    {
        Actor* actor0 = nullptr;
        Actor* actor1 = nullptr;
        std::vector<Pair> pairs;
    };
    std::vector<Header> contacts;
    std::vector<TriggerPair> triggers;
    std::vector<Actor*> wakes;
    std::vector<Actor*> sleeps;
    std::vector<Joint*> breaks;

    void clear()
    {
        breaks.clear();
        contacts.clear();
        triggers.clear();
        wakes.clear();
        sleeps.clear();
    }
};

using ShapePair = std::pair<BtShape*, BtShape*>;

struct PairHash
{
    template <typename A, typename B>
    std::size_t operator()(const std::pair<A*, B*>& pair) const
    {
        const auto a = reinterpret_cast<std::uintptr_t>(pair.first);
        const auto b = reinterpret_cast<std::uintptr_t>(pair.second);
        return std::hash<std::uintptr_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
    }
};

class BtWorld;

/// Decides which broadphase pairs go on to the narrow phase.
class PairFilter : public btOverlapFilterCallback
{
public:
    explicit PairFilter(BtWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    BtWorld& world_;
};

class BtWorld final : public World, public Owned
{
public:
    BtWorld(BtSdk& sdk, const WorldDesc& desc);
    ~BtWorld() override;

    Sdk& sdk() const override { return owner; }
    void add(Actor& actor) override;
    void remove(Actor& actor) override;
    void simulate(float dt) override;
    bool fetchResults(bool block) override;
    std::uint32_t activeActors(Actor** buffer, std::uint32_t capacity) const override
    {
        const std::uint32_t n = std::min<std::uint32_t>(capacity, std::uint32_t(active_.size()));
        std::copy(active_.begin(), active_.begin() + n, buffer);
        return n;
    }
    std::uint32_t actorCount(std::uint8_t mask) const override
    {
        std::uint32_t n = 0;
        for (BtActorBase* actor : actors_) {
            n += (std::uint8_t(actor->kind_) & mask) != 0 ? 1 : 0;
        }
        return n;
    }
    std::uint32_t actors(std::uint8_t mask, Actor** buffer, std::uint32_t capacity,
                         std::uint32_t start) const override
    {
        std::uint32_t n = 0;
        std::uint32_t index = 0;
        for (BtActorBase* actor : actors_) {
            if ((std::uint8_t(actor->kind_) & mask) == 0) {
                continue;
            }
            if (index++ >= start && n < capacity) {
                buffer[n++] = &actor->self();
            }
        }
        return n;
    }
    std::uint32_t constraintCount() const override { return std::uint32_t(joints_.size()); }
    std::uint32_t constraints(Joint** buffer, std::uint32_t capacity, std::uint32_t start) const override
    {
        std::uint32_t n = 0;
        for (std::size_t i = start; i < joints_.size() && n < capacity; ++i) {
            buffer[n++] = joints_[i];
        }
        return n;
    }
    std::uint32_t raycast(const V3& origin, const V3& direction, float distance, std::uint16_t hitFlags,
                          const QueryFilter& filter, QueryFilterHook* hook, QueryHit* buffer,
                          std::uint32_t capacity) override;
    std::uint32_t sweep(const Geometry& geometry, const Pose& pose, const V3& direction, float distance,
                        std::uint16_t hitFlags, const QueryFilter& filter, QueryFilterHook* hook, QueryHit* buffer,
                        std::uint32_t capacity) override;
    std::uint32_t overlap(const Geometry& geometry, const Pose& pose, const QueryFilter& filter,
                          QueryFilterHook* hook, QueryHit* buffer, std::uint32_t capacity) override;
    void setGravity(const V3& gravity) override
    {
        std::unique_lock<WorldLock> lock(lock_);
        gravity_ = gravity;
        world_.setGravity(bt(gravity));
        for (BtActorBase* actor : actors_) {
            actor->body_->activate(false);
        }
    }
    V3 gravity() const override { return gravity_; }
    void setVisualisation(std::uint32_t, float) override {}
    void setCullingBox(const Bounds&) override {}
    DebugOutput debugOutput() const override { return DebugOutput{}; }
    ControllerManager* createControllerManager() override { return controllers_.create(*this); }
    void release() override { delete this; }

    /// The pair flags and the shader's verdict for two shapes (as trigger objects when asked).
    std::uint16_t shade(const BtShape& a, bool aTrigger, const BtShape& b, bool bTrigger, std::uint16_t& flags) const;
    /// Whether any pair of shapes of the two objects was killed by the pair callback.
    bool pairKilled(const ObjectInfo& a, const ObjectInfo& b);
    /// Drops every pending mention of a shape or actor that ends.
    void forgetShape(BtShape* shape);
    void forgetActor(BtActorBase* actor);
    /// Takes the actor out; the caller holds the lock (or the world is ending).
    void removeActor(BtActorBase& actor);
    void addObjects(BtActorBase& actor);
    void removeObjects(BtActorBase& actor);
    void removeObject(btCollisionObject* object) { world_.removeCollisionObject(object); }
    void updateAabb(btCollisionObject* object)
    {
        if (object->getBroadphaseHandle() != nullptr) {
            world_.updateSingleAabb(object);
        }
    }
    void updateSolverIterations(std::uint32_t iterations)
    {
        auto& info = world_.getSolverInfo();
        info.m_numIterations = std::max<int>(info.m_numIterations, int(iterations));
    }
    /// Drops the contacts an object has: after a change of flags or filter words they are made
    /// again under the new ones.
    void clearContacts(const btCollisionObject& object)
    {
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
            if (manifold->getBody0() == &object || manifold->getBody1() == &object) {
                manifold->clearManifold();
            }
        }
    }
    /// Wakes the bodies touching an object (it is about to lose a shape).
    void wakeTouching(const btCollisionObject& object)
    {
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
            if (manifold->getBody0() == &object || manifold->getBody1() == &object) {
                const_cast<btCollisionObject*>(manifold->getBody0())->activate(false);
                const_cast<btCollisionObject*>(manifold->getBody1())->activate(false);
            }
        }
    }
    void removeBody(BtActorBase& actor) { world_.removeRigidBody(actor.body_.get()); }
    void addBody(BtActorBase& actor) { world_.addRigidBody(actor.body_.get(), 1, -1); }

    /// Puts a joint's constraint in or takes it out; the caller holds the lock.
    void addJoint(BulletSixAxisJoint& joint);
    void removeJoint(BulletSixAxisJoint& joint);

    bool kinematicStaticPairs() const { return (desc_.flags & WorldDesc::KINEMATIC_STATIC_PAIRS) != 0; }

    WorldLock lock_;
    ControllerManagers controllers_;

private:
    friend class StepTask;
    class StepTask final : public Task
    {
    public:
        explicit StepTask(BtWorld& world) : world_(world) {}
        void run() override { world_.step(); }
        void release() override { world_.stepFinished(); }

    private:
        BtWorld& world_;
    };

    static void postTick(btDynamicsWorld* world, btScalar);
    void step();
    void stepFinished();
    void waitForStep();
    void collectEvents();
    void placeObjects();
    void deliver();
    /// The shape and whether it is a trigger object, for one side of a contact point.
    static BtShape* shapeAt(const ObjectInfo& info, int index)
    {
        if (info.shape != nullptr) {
            return info.shape;
        }
        const btCollisionShape* direct = info.actor->body_->getCollisionShape();
        return direct != &info.actor->compound_ ? static_cast<BtShape*>(direct->getUserPointer())
                                                : info.actor->childShape(index);
    }
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    /// Candidate objects of a query and the shapes of each that pass the filter, with their
    /// world transforms.
    struct Candidate
    {
        BtShape* shape;
        btCollisionObject* object;
        btTransform transform;
        QueryHitType type;
    };
    void candidates(const std::vector<const btCollisionObject*>& objects, const QueryFilter& filter,
                    QueryFilterHook* hook, std::vector<Candidate>& out);
    std::uint32_t finish(std::vector<std::pair<QueryHit, QueryHitType>>& hits, const QueryFilter& filter,
                         QueryFilterHook* hook, QueryHit* buffer, std::uint32_t capacity);

    WorldDesc desc_;
    std::vector<std::uint8_t> block_;
    V3 gravity_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    PairFilter filter_;
    StepTask task_;
    std::vector<BtActorBase*> actors_;
    std::vector<Actor*> active_;
    std::vector<BulletSixAxisJoint*> joints_;
    /// Queries share the collision dispatcher's pools: one at a time.
    std::mutex queryMutex_;

    std::mutex stepMutex_;
    std::condition_variable stepDone_;
    bool running_ = false;
    bool finished_ = false;
    float dt_ = 0.0f;

    StepEvents pending_;
    /// Pairs touching after the last step, with their pair flags; the next step's set is
    /// built in touchingNow_ (kept, so that its buckets are reused).
    std::unordered_map<ShapePair, std::uint16_t, PairHash> touching_;
    std::unordered_map<ShapePair, std::uint16_t, PairHash> touchingNow_;
    /// Where a pair's report stands in pending_ (SIZE_MAX: not reported).
    std::unordered_map<ShapePair, std::pair<std::size_t, std::size_t>, PairHash> slots_;
    std::unordered_map<std::pair<Actor*, Actor*>, std::size_t, PairHash> headers_;
    std::set<ShapePair> triggerTouching_;
    mutable std::atomic<bool> modifyReported_{false};
};

std::unique_lock<WorldLock> writeLock(BtActorBase* actor)
{
    return actor->world_ != nullptr ? std::unique_lock<WorldLock>(actor->world_->lock_)
                                    : std::unique_lock<WorldLock>();
}

// --- callbacks Bullet calls for every world: they find the world through the shapes.

const BtShape* shapeOf(const btCollisionShape* shape, ShapeRole& role)
{
    role = ShapeRole(shape->getUserIndex());
    return static_cast<const BtShape*>(shape->getUserPointer());
}

/// Whether a pair of child shapes goes on: shapes that do not simulate drop out, the trigger's
/// compound child leaves its pairs to the trigger object, and the shader decides the rest.
bool childPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1)
{
    ShapeRole role0;
    ShapeRole role1;
    const BtShape* a = shapeOf(s0, role0);
    const BtShape* b = shapeOf(s1, role1);
    if (a == nullptr || b == nullptr) {
        return true;
    }
    for (auto [shape, role] : {std::pair{a, role0}, std::pair{b, role1}}) {
        if (role != TRIGGER && ((shape->flags() & ShapeFlags::Simulation) == 0 ||
                                (shape->flags() & ShapeFlags::Trigger) != 0)) {
            return false;
        }
    }
    BtWorld* world = a->actor_ != nullptr ? a->actor_->world_ : nullptr;
    if (world == nullptr) {
        return true;
    }
    std::uint16_t flags = 0;
    const std::uint16_t result = world->shade(*a, role0 == TRIGGER, *b, role1 == TRIGGER, flags);
    return (result & (FilterResult::Kill | FilterResult::Suppress)) == 0;
}

CombineMode higher(CombineMode a, CombineMode b)
{
    return std::max(a, b);
}

float combine(CombineMode mode, float a, float b)
{
    switch (mode) {
    case CombineMode::Average:
        return 0.5f * (a + b);
    case CombineMode::Min:
        return std::min(a, b);
    case CombineMode::Multiply:
        return a * b;
    case CombineMode::Max:
        return std::max(a, b);
    }
    return a;
}

/// Each contact's friction and restitution from the two shapes' materials, combined by the
/// higher of their modes. Bullet has one friction value: the dynamic one.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int)
{
    ShapeRole role;
    const BtShape* a = shapeOf(w0->getCollisionShape(), role);
    const BtShape* b = shapeOf(w1->getCollisionShape(), role);
    const BtMaterial* m0 = a != nullptr ? a->material() : nullptr;
    const BtMaterial* m1 = b != nullptr ? b->material() : nullptr;
    if (m0 == nullptr || m1 == nullptr) {
        return false;
    }
    point.m_combinedFriction =
        combine(higher(m0->friction_, m1->friction_), m0->dynamicFriction(), m1->dynamicFriction());
    point.m_combinedRestitution =
        combine(higher(m0->restitution_, m1->restitution_), m0->restitution(), m1->restitution());
    return true;
}

void installCallbacks()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gCompoundChildShapePairCallback = childPairAllowed;
        gCompoundCompoundChildShapePairCallback = childPairAllowed;
        gContactAddedCallback = combineMaterials;
        gDeactivationTime = 0.4f;
    });
}

// --- shape

BtShape::BtShape(BtActorBase& actor, const Geometry& geometry, Material& material, std::uint8_t flags)
    : actor_(&actor), geometry_(geometry), flags_(flags)
{
    auto* m = static_cast<BtMaterial*>(&material);
    m->hold();
    materials_.push_back(m);
    if (CookedMesh* mesh = meshOf(geometry_)) {
        mesh->addRef();
    }
    info_.actor = &actor;
    info_.shape = this;
    setCollision(geometry);
}

BtShape::~BtShape()
{
    if (actor_ != nullptr) {
        if (actor_->world_ != nullptr) {
            actor_->world_->forgetShape(this);
        }
        actor_->detach(*this);
    }
    object_.reset();
    triggerShape_.reset();
    collision_.reset();
    if (CookedMesh* mesh = meshOf(geometry_)) {
        mesh->release();
    }
    for (BtMaterial* m : materials_) {
        m->drop();
    }
}

void BtShape::setCollision(const Geometry& geometry)
{
    collision_ = makeShape(geometry);
    collision_->setUserPointer(this);
    collision_->setUserIndex(geometry.type == GeometryType::Plane ? PLANE : CHILD);
}

bool BtShape::setGeometry(const Geometry& geometry)
{
    if (!valid(geometry) || (geometry.type == GeometryType::Plane) != isPlane() ||
        (geometry.type == GeometryType::TriangleMesh && actor_ != nullptr && actor_->isDynamic())) {
        return false;
    }
    auto lock = writeLock(actor_);
    if (CookedMesh* mesh = meshOf(AnyGeometry(geometry))) {
        mesh->addRef();
    }
    if (CookedMesh* mesh = meshOf(geometry_)) {
        mesh->release();
    }
    actor_->unhook(*this);
    object_.reset();
    triggerShape_.reset();
    geometry_ = AnyGeometry(geometry);
    setCollision(geometry);
    actor_->hook(*this);
    return true;
}

void BtShape::setLocalPose(const Pose& pose)
{
    auto lock = writeLock(actor_);
    local_ = pose;
    actor_->childChanged(*this);
}

Pose BtShape::worldPose() const
{
    return actor_ != nullptr ? compose(actor_->actorPose(), local_) : local_;
}

void BtShape::setMaterials(Material* const* materials, std::uint16_t count)
{
    std::vector<BtMaterial*> list;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (materials[i] != nullptr) {
            list.push_back(static_cast<BtMaterial*>(materials[i]));
            list.back()->hold();
        }
    }
    if (list.empty()) {
        return;
    }
    auto lock = writeLock(actor_);
    for (BtMaterial* m : materials_) {
        m->drop();
    }
    materials_ = std::move(list);
}

void BtShape::setSimulationFilter(const FilterWords& words)
{
    auto lock = writeLock(actor_);
    simulation_ = words;
    if (actor_->world_ != nullptr) {
        actor_->world_->clearContacts(*actor_->body_);
    }
}

void BtShape::setQueryFilter(const FilterWords& words)
{
    auto lock = writeLock(actor_);
    query_ = words;
}

void BtShape::setFlag(std::uint8_t flag, bool on)
{
    auto lock = writeLock(actor_);
    flags_ = on ? std::uint8_t(flags_ | flag) : std::uint8_t(flags_ & ~flag);
    actor_->childChanged(*this);
}

Actor* BtShape::actor() const
{
    return actor_ != nullptr ? &actor_->self() : nullptr;
}

std::uint32_t BtShape::attributes(bool asTrigger) const
{
    std::uint32_t bits = asTrigger ? FilterAttributes::Trigger : 0u;
    if (actor_ != nullptr && actor_->isKinematic()) {
        bits |= FilterAttributes::Kinematic;
    }
    return bits;
}

void BtShape::placeObject()
{
    if (object_ != nullptr && actor_ != nullptr) {
        object_->setWorldTransform(bt(compose(actor_->actorPose(), local_)));
        if (actor_->world_ != nullptr) {
            actor_->world_->updateAabb(object_.get());
        }
    }
}

void BtShape::rebuildObjects()
{
    const bool wantTrigger = !isPlane() && (flags_ & ShapeFlags::Trigger) != 0;
    const bool wantObject = isPlane() || wantTrigger;
    if (object_ != nullptr) {
        const bool isTrigger = object_->getCollisionShape() == triggerShape_.get() && triggerShape_ != nullptr;
        const bool sameShape = isPlane() ? object_->getCollisionShape() == collision_.get() : isTrigger;
        if (wantObject && sameShape) {
            placeObject();
            return;
        }
        if (actor_->world_ != nullptr) {
            actor_->world_->forgetShape(this);
        }
        object_.reset();
        triggerShape_.reset();
    }
    if (!wantObject) {
        return;
    }
    object_ = std::make_unique<btCollisionObject>();
    if (wantTrigger) {
        triggerShape_ = makeShape(geometry_.get());
        triggerShape_->setUserPointer(this);
        triggerShape_->setUserIndex(TRIGGER);
        object_->setCollisionShape(triggerShape_.get());
        object_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object_->forceActivationState(DISABLE_DEACTIVATION);
        info_.role = TRIGGER;
    } else {
        object_->setCollisionShape(collision_.get());
        object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        info_.role = PLANE;
    }
    object_->setUserPointer(&info_);
    object_->setWorldTransform(bt(compose(actor_->actorPose(), local_)));
}

// --- actor

BtActorBase::BtActorBase(BtSdk& sdk, const Pose& p, ActorKind kind, bool kinematic)
    : Owned(sdk), kind_(kind), kinematic_(kinematic), compound_(false)
{
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &compound_);
    info.m_startWorldTransform = bt(p);
    body_ = std::make_unique<btRigidBody>(info);
    info_.actor = this;
    body_->setUserPointer(&info_);
    int flags = body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kind == ActorKind::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    body_->setCollisionFlags(flags);
}

BtActorBase::~BtActorBase()
{
    if (world_ != nullptr) {
        world_->removeActor(*this);
    }
    owner.jointActorEnded(self_);
    while (!shapes_.empty()) {
        delete shapes_.back();
    }
}

void BtActorBase::setActorPose(const Pose& p)
{
    const btTransform t = bt(compose(p, com_));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    if (world_ != nullptr) {
        world_->updateAabb(body_.get());
    }
    for (BtShape* shape : shapes_) {
        shape->placeObject();
    }
}

void BtActorBase::attach(BtShape& shape)
{
    if (std::find(shapes_.begin(), shapes_.end(), &shape) == shapes_.end()) {
        shapes_.push_back(&shape);
    }
    hook(shape);
}

void BtActorBase::hook(BtShape& shape)
{
    if (!shape.isPlane()) {
        compound_.addChildShape(childTransform(shape), shape.collision());
        chooseCollisionShape();
    }
    shape.rebuildObjects();
    if (world_ != nullptr && shape.object() != nullptr && shape.object()->getBroadphaseHandle() == nullptr) {
        world_->addObjects(*this);
    }
    if (world_ != nullptr) {
        world_->updateAabb(body_.get());
    }
}

void BtActorBase::unhook(BtShape& shape)
{
    if (shape.object() != nullptr && shape.object()->getBroadphaseHandle() != nullptr && world_ != nullptr) {
        world_->removeObject(shape.object());
    }
    if (!shape.isPlane()) {
        compound_.removeChildShape(shape.collision());
        chooseCollisionShape();
    }
}

void BtActorBase::chooseCollisionShape()
{
    btCollisionShape* wanted = &compound_;
    if (compound_.getNumChildShapes() == 1) {
        const btTransform& t = compound_.getChildTransform(0);
        const btQuaternion q = t.getRotation();
        if (t.getOrigin().length2() == 0 && q.x() == 0 && q.y() == 0 && q.z() == 0) {
            wanted = compound_.getChildShape(0);
        }
    }
    if (body_->getCollisionShape() == wanted) {
        return;
    }
    body_->setCollisionShape(wanted);
    if (world_ != nullptr) {
        world_->removeBody(*this);
        world_->addBody(*this);
    }
}

void BtActorBase::detach(BtShape& shape)
{
    if (world_ != nullptr) {
        world_->wakeTouching(*body_);
    }
    unhook(shape);
    shapes_.erase(std::remove(shapes_.begin(), shapes_.end(), &shape), shapes_.end());
    if (world_ != nullptr) {
        world_->addObjects(*this);
        world_->updateAabb(body_.get());
        body_->activate(false);
    }
}

void BtActorBase::childChanged(BtShape& shape)
{
    if (world_ != nullptr) {
        world_->clearContacts(*body_);
    }
    if (!shape.isPlane()) {
        for (int i = 0; i < compound_.getNumChildShapes(); ++i) {
            if (compound_.getChildShape(i) == shape.collision()) {
                compound_.updateChildTransform(i, childTransform(shape), true);
            }
        }
        chooseCollisionShape();
    }
    const bool hadObject = shape.object() != nullptr;
    if (world_ != nullptr && hadObject) {
        world_->removeObjects(*this);
    }
    shape.rebuildObjects();
    if (world_ != nullptr) {
        if (hadObject || shape.object() != nullptr) {
            world_->addObjects(*this);
        }
        world_->updateAabb(body_.get());
    }
}

void BtActorBase::setCentreOfMass(const Pose& com)
{
    const Pose actor = actorPose();
    com_ = com;
    for (int i = 0; i < compound_.getNumChildShapes(); ++i) {
        const auto* shape = static_cast<const BtShape*>(compound_.getChildShape(i)->getUserPointer());
        compound_.updateChildTransform(i, childTransform(*shape), false);
    }
    compound_.recalculateLocalAabb();
    chooseCollisionShape();
    setActorPose(actor);
}

bool BtActorBase::updateMass(float value, bool valueIsMass)
{
    float volume = 0.0f;
    V3 centre;
    for (const BtShape* shape : shapes_) {
        const float v = volumeOf(shape->geometry());
        const V3 at = shape->localPose().p;
        volume += v;
        centre = V3{centre.x + at.x * v, centre.y + at.y * v, centre.z + at.z * v};
    }
    if (!(volume > 0.0f)) {
        return false;
    }
    centre = V3{centre.x / volume, centre.y / volume, centre.z / volume};
    const float density = valueIsMass ? value / volume : value;
    setCentreOfMass(Pose{Rot{}, centre});
    // Each shape's inertia about its own centre, turned into the body frame and moved to the
    // centre of mass; the body keeps the diagonal.
    btMatrix3x3 total(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const BtShape* shape : shapes_) {
        const float m = density * volumeOf(shape->geometry());
        if (m <= 0.0f || shape->isPlane()) {
            continue;
        }
        btVector3 local;
        shape->collision()->calculateLocalInertia(m, local);
        const btTransform t = childTransform(*shape);
        btMatrix3x3 diagonal(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        btMatrix3x3 inertia = t.getBasis() * diagonal * t.getBasis().transpose();
        const btVector3 r = t.getOrigin();
        const btScalar r2 = r.length2();
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                inertia[i][j] += m * ((i == j ? r2 : 0) - r[i] * r[j]);
            }
        }
        for (int i = 0; i < 3; ++i) {
            total[i] += inertia[i];
        }
    }
    mass_ = density * volume;
    inertia_ = btVector3(total[0][0], total[1][1], total[2][2]);
    if (auto* body = dynamic_cast<BtBody*>(this)) {
        body->applyMass();
    }
    return true;
}

void BtActorBase::refreshInWorld()
{
    if (world_ != nullptr) {
        world_->removeBody(*this);
        world_->addBody(*this);
    }
}

template <typename Interface>
World* BtActor<Interface>::world() const
{
    return world_;
}

template <typename Interface>
void BtActor<Interface>::setFlag(ActorFlag flag, bool on)
{
    if (flag != ActorFlag::DisableGravity) {
        return;
    }
    auto lock = writeLock(this);
    int flags = body_->getFlags();
    body_->setFlags(on ? (flags | BT_DISABLE_WORLD_GRAVITY) : (flags & ~BT_DISABLE_WORLD_GRAVITY));
    body_->setGravity(on || world_ == nullptr ? btVector3(0, 0, 0) : bt(world_->gravity()));
}

template <typename Interface>
Bounds BtActor<Interface>::worldBounds(float inflation) const
{
    btVector3 low(0, 0, 0);
    btVector3 high(0, 0, 0);
    bool any = false;
    for (const BtShape* shape : shapes_) {
        btVector3 a;
        btVector3 b;
        shape->collision()->getAabb(bt(shape->worldPose()), a, b);
        if (!any) {
            low = a;
            high = b;
            any = true;
        } else {
            low.setMin(a);
            high.setMax(b);
        }
    }
    const btVector3 centre = (low + high) * 0.5f;
    const btVector3 half = (high - low) * 0.5f * inflation;
    return Bounds{v3(centre - half), v3(centre + half)};
}

void BtBody::setSolverIterations(std::uint32_t position, std::uint32_t velocity)
{
    if (world_ != nullptr) {
        auto lock = writeLock(this);
        world_->updateSolverIterations(std::max(position, velocity));
    }
}

bool BtShape::raycast(const V3& origin, const V3& direction, float distance, ShapeRayHit& hit) const
{
    btVector3 dir = bt(direction);
    if (dir.length2() <= 0 || !(distance >= 0.0f) || isPlane()) {
        return false;
    }
    dir.normalize();
    const btTransform from(btQuaternion::getIdentity(), bt(origin));
    const btTransform to(btQuaternion::getIdentity(), bt(origin) + dir * distance);
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionObject object;
    object.setCollisionShape(collision_.get());
    btCollisionWorld::rayTestSingle(from, to, &object, collision_.get(), bt(worldPose()), result);
    if (!result.hasHit()) {
        return false;
    }
    hit.position = v3(result.m_hitPointWorld);
    hit.normal = v3(result.m_hitNormalWorld);
    hit.distance = float(result.m_closestHitFraction) * distance;
    return true;
}

// --- world

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    const ObjectInfo* a = infoOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
    const ObjectInfo* b = infoOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
    if (a == nullptr || b == nullptr || a->actor == b->actor) {
        return false;
    }
    const bool dynamicA = a->actor->isDynamic();
    const bool dynamicB = b->actor->isDynamic();
    if (!dynamicA && !dynamicB) {
        // Statics never pair with statics; kinematic bodies pair with each other, and with
        // statics only when the world asks for it.
        const bool kinematicA = a->actor->isKinematic();
        const bool kinematicB = b->actor->isKinematic();
        if (!kinematicA && !kinematicB) {
            return false;
        }
        if (!(kinematicA && kinematicB) && !world_.kinematicStaticPairs()) {
            return false;
        }
    }
    if (a->role == TRIGGER && b->role == TRIGGER) {
        return false;
    }
    // The shader is asked at every step: by the compound's child callbacks, or, for objects
    // that are not compounds, by the world's near callback.
    return !world_.pairKilled(*a, *b);
}

BtWorld::BtWorld(BtSdk& sdk, const WorldDesc& desc)
    : Owned(sdk), desc_(desc), gravity_(desc.gravity), dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_), filter_(*this), task_(*this)
{
    if (desc.constantBlock != nullptr && desc.constantBlockSize > 0) {
        const auto* bytes = static_cast<const std::uint8_t*>(desc.constantBlock);
        block_.assign(bytes, bytes + std::min(desc.constantBlockSize, WorldDesc::CONSTANT_BLOCK_SIZE));
    }
    desc_.constantBlock = nullptr;
    world_.setGravity(bt(desc.gravity));
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    dispatcher_.setNearCallback(nearCallback);
    world_.setInternalTickCallback(postTick, this, false);
    world_.getSolverInfo().m_restitutionVelocityThreshold = desc.bounceThreshold;
    world_.getSolverInfo().m_numIterations = 10;
}

BtWorld::~BtWorld()
{
    waitForStep();
    // Controllers own actors of this world: they end first.
    controllers_.releaseAll();
    while (!actors_.empty()) {
        delete actors_.back();
    }
}

std::uint16_t BtWorld::shade(const BtShape& a, bool aTrigger, const BtShape& b, bool bTrigger,
                             std::uint16_t& flags) const
{
    const FilterObject objectA{a.attributes(aTrigger), a.simulationFilter()};
    const FilterObject objectB{b.attributes(bTrigger), b.simulationFilter()};
    if (desc_.filterShader == nullptr) {
        // Without a shader every pair collides; trigger pairs report their touches.
        flags = aTrigger || bTrigger ? PairFlags::TouchFound | PairFlags::TouchLost
                                     : PairFlags::Solve | PairFlags::DetectDiscrete;
        return FilterResult::Default;
    }
    flags = 0;
    const std::uint16_t result = desc_.filterShader(objectA, objectB, flags, block_.empty() ? nullptr : block_.data(),
                                                    std::uint32_t(block_.size()));
    if ((flags & PairFlags::Modify) != 0 && !modifyReported_.exchange(true)) {
        // Said once per world: the pair collides as it would without the change.
        owner.report(2, "qz::platform::phys::World::simulate - a pair asks for contact modification, which this "
                        "back end does not provide; its contacts are solved unchanged");
    }
    return result;
}

bool BtWorld::pairKilled(const ObjectInfo& a, const ObjectInfo& b)
{
    if (desc_.pairCallback == nullptr) {
        return false;
    }
    // The object's shapes: its own one, or the actor's (a view, nothing copied).
    auto shapesOf = [](const ObjectInfo& info) {
        BtShape* const* first = info.shape != nullptr ? &info.shape : info.actor->shapes_.data();
        return std::pair{first, first + (info.shape != nullptr ? 1 : info.actor->shapes_.size())};
    };
    const auto [beginA, endA] = shapesOf(a);
    const auto [beginB, endB] = shapesOf(b);
    auto asks = [](BtShape* const* first, BtShape* const* last) {
        return std::any_of(first, last, [](const BtShape* s) { return (s->simulationFilter().w1 & 4u) != 0; });
    };
    if (!asks(beginA, endA) && !asks(beginB, endB)) {
        return false;
    }
    for (BtShape* const* at = beginA; at != endA; ++at) {
        BtShape* shapeA = *at;
        for (BtShape* const* other = beginB; other != endB; ++other) {
            BtShape* shapeB = *other;
            const bool triggerA = a.role == TRIGGER;
            const bool triggerB = b.role == TRIGGER;
            std::uint16_t flags = 0;
            const std::uint16_t result = shade(*shapeA, triggerA, *shapeB, triggerB, flags);
            if ((result & FilterResult::Callback) == 0) {
                continue;
            }
            const FilterObject objectA{shapeA->attributes(triggerA), shapeA->simulationFilter()};
            const FilterObject objectB{shapeB->attributes(triggerB), shapeB->simulationFilter()};
            if ((desc_.pairCallback->pairFound(objectA, shapeA, objectB, shapeB, flags) & FilterResult::Kill) != 0) {
                return true;
            }
        }
    }
    return false;
}

void BtWorld::add(Actor& actor)
{
    auto* base = dynamic_cast<BtActorBase*>(&actor);
    if (base == nullptr || base->world_ != nullptr) {
        return;
    }
    std::unique_lock<WorldLock> lock(lock_);
    base->world_ = this;
    actors_.push_back(base);
    addBody(*base);
    if ((base->body_->getFlags() & BT_DISABLE_WORLD_GRAVITY) != 0) {
        base->body_->setGravity(btVector3(0, 0, 0));
    }
    addObjects(*base);
    base->wasSleeping_ = false;
    lock.unlock();
    owner.placeJointsOf(&actor);
}

void BtWorld::remove(Actor& actor)
{
    auto* base = dynamic_cast<BtActorBase*>(&actor);
    if (base == nullptr || base->world_ != this) {
        return;
    }
    std::unique_lock<WorldLock> lock(lock_);
    removeActor(*base);
}

void BtWorld::removeActor(BtActorBase& actor)
{
    for (BulletSixAxisJoint* joint : std::vector<BulletSixAxisJoint*>(joints_)) {
        Actor* ends[2];
        joint->actors(ends[0], ends[1]);
        if (ends[0] == actor.self_ || ends[1] == actor.self_) {
            removeJoint(*joint);
        }
    }
    removeObjects(actor);
    world_.removeRigidBody(actor.body_.get());
    forgetActor(&actor);
    actors_.erase(std::remove(actors_.begin(), actors_.end(), &actor), actors_.end());
    actor.world_ = nullptr;
}

void BtWorld::addObjects(BtActorBase& actor)
{
    for (BtShape* shape : actor.shapes_) {
        btCollisionObject* object = shape->object();
        if (object != nullptr && object->getBroadphaseHandle() == nullptr) {
            shape->placeObject();
            world_.addCollisionObject(object, 1, -1);
        }
    }
}

void BtWorld::removeObjects(BtActorBase& actor)
{
    for (BtShape* shape : actor.shapes_) {
        btCollisionObject* object = shape->object();
        if (object != nullptr && object->getBroadphaseHandle() != nullptr) {
            world_.removeCollisionObject(object);
        }
    }
}

void BtWorld::forgetShape(BtShape* shape)
{
    for (auto& header : pending_.contacts) {
        for (auto& pair : header.pairs) {
            pair.shape0 = pair.shape0 == shape ? nullptr : pair.shape0;
            pair.shape1 = pair.shape1 == shape ? nullptr : pair.shape1;
        }
    }
    for (TriggerPair& pair : pending_.triggers) {
        pair.trigger = pair.trigger == shape ? nullptr : pair.trigger;
        pair.other = pair.other == shape ? nullptr : pair.other;
    }
    auto drop = [shape](std::set<ShapePair>& set) {
        for (auto it = set.begin(); it != set.end();) {
            it = it->first == shape || it->second == shape ? set.erase(it) : std::next(it);
        }
    };
    drop(triggerTouching_);
    for (auto it = touching_.begin(); it != touching_.end();) {
        it = it->first.first == shape || it->first.second == shape ? touching_.erase(it) : std::next(it);
    }
}

void BtWorld::forgetActor(BtActorBase* actor)
{
    for (BtShape* shape : actor->shapes_) {
        forgetShape(shape);
    }
    Actor* self = &actor->self();
    for (auto& header : pending_.contacts) {
        header.actor0 = header.actor0 == self ? nullptr : header.actor0;
        header.actor1 = header.actor1 == self ? nullptr : header.actor1;
    }
    for (auto* list : {&pending_.wakes, &pending_.sleeps, &active_}) {
        list->erase(std::remove(list->begin(), list->end(), self), list->end());
    }
}

void BtWorld::simulate(float dt)
{
    {
        std::lock_guard<std::mutex> lock(stepMutex_);
        if (running_) {
            owner.report(2, "qz::platform::phys::World::simulate - a step is still running; fetch its results first");
            return;
        }
        running_ = true;
        finished_ = false;
        dt_ = dt;
    }
    TaskDispatcher* dispatcher = owner.dispatcher;
    if (dispatcher != nullptr && dispatcher->workerCount() > 0) {
        dispatcher->submit(task_);
    } else {
        task_.run();
        task_.release();
    }
}

void BtWorld::step()
{
    std::unique_lock<WorldLock> lock(lock_);
    pending_.clear();
    active_.clear();
    if (dt_ > 0.0f && std::isfinite(dt_)) {
        // Kinematic bodies move to their targets with the velocity that takes them there.
        for (BtActorBase* actor : actors_) {
            if (actor->kinematic_ && actor->hasTarget_) {
                actor->body_->setWorldTransform(bt(compose(actor->target_, actor->com_)));
                actor->hasTarget_ = false;
            }
        }
        placeObjects();
        for (BulletSixAxisJoint* joint : joints_) {
            joint->refreshFrames();
            joint->constraint()->clearFeedback();
        }
        world_.stepSimulation(dt_, 0, dt_);
        placeObjects();
        collectEvents();
        // Joints break on what the step asked of them; they are told of at the fetch.
        for (BulletSixAxisJoint* joint : joints_) {
            if (joint->checkBreak()) {
                pending_.breaks.push_back(joint);
            }
        }
    }
}

void BtWorld::placeObjects()
{
    // Trigger and plane objects follow their actors; most worlds have few.
    if (world_.getNumCollisionObjects() == int(actors_.size())) {
        return;
    }
    for (BtActorBase* actor : actors_) {
        for (BtShape* shape : actor->shapes_) {
            shape->placeObject();
        }
    }
}

void BtWorld::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    const auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject)->getCollisionShape();
    const auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)->getCollisionShape();
    if (!a->isCompound() && !b->isCompound() && !childPairAllowed(a, b)) {
        // Contacts of earlier steps go with the pair's permission.
        if (pair.m_algorithm != nullptr) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) {
                manifolds[i]->clearManifold();
            }
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void BtWorld::postTick(btDynamicsWorld* world, btScalar)
{
    auto* self = static_cast<BtWorld*>(world->getWorldUserInfo());
    for (BtActorBase* actor : self->actors_) {
        if (!actor->isDynamic()) {
            continue;
        }
        const btVector3 w = actor->body_->getAngularVelocity();
        const btScalar speed = w.length();
        if (actor->maxAngular_ >= 0.0f && speed > actor->maxAngular_) {
            actor->body_->setAngularVelocity(w * (actor->maxAngular_ / speed));
        }
    }
}

void BtWorld::stepFinished()
{
    std::lock_guard<std::mutex> lock(stepMutex_);
    finished_ = true;
    stepDone_.notify_all();
}

void BtWorld::waitForStep()
{
    std::unique_lock<std::mutex> lock(stepMutex_);
    stepDone_.wait(lock, [this] { return !running_ || finished_; });
}

bool BtWorld::fetchResults(bool block)
{
    {
        std::unique_lock<std::mutex> lock(stepMutex_);
        if (!running_) {
            return false;
        }
        if (!block && !finished_) {
            return false;
        }
        stepDone_.wait(lock, [this] { return finished_; });
        running_ = false;
    }
    deliver();
    return true;
}

void BtWorld::collectEvents()
{
    constexpr std::uint16_t REPORTED =
        PairFlags::TouchFound | PairFlags::TouchPersists | PairFlags::TouchLost | PairFlags::ContactPoints;
    std::set<ShapePair> triggers;
    touchingNow_.clear();
    slots_.clear();
    headers_.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
        const ObjectInfo* a = infoOf(manifold->getBody0());
        const ObjectInfo* b = infoOf(manifold->getBody1());
        if (a == nullptr || b == nullptr || manifold->getNumContacts() == 0) {
            continue;
        }
        if (a->role == TRIGGER || b->role == TRIGGER) {
            const ObjectInfo* trigger = a->role == TRIGGER ? a : b;
            const bool triggerFirst = trigger == a;
            for (int i = 0; i < manifold->getNumContacts(); ++i) {
                const btManifoldPoint& point = manifold->getContactPoint(i);
                if (point.getDistance() > 0) {
                    continue;
                }
                BtShape* other = triggerFirst ? shapeAt(*b, point.m_index1) : shapeAt(*a, point.m_index0);
                if (other != nullptr) {
                    triggers.insert({trigger->shape, other});
                }
            }
            continue;
        }
        ShapePair last{nullptr, nullptr};
        std::pair<std::size_t, std::size_t> slot{SIZE_MAX, 0};
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            const ShapePair key{shapeAt(*a, point.m_index0), shapeAt(*b, point.m_index1)};
            if (key.first == nullptr || key.second == nullptr) {
                continue;
            }
            if (key != last) {
                last = key;
                auto [found, isNew] = slots_.try_emplace(key, std::pair<std::size_t, std::size_t>{SIZE_MAX, 0});
                if (isNew) {
                    std::uint16_t flags = 0;
                    shade(*key.first, false, *key.second, false, flags);
                    if ((flags & REPORTED) != 0) {
                        touchingNow_[key] = flags;
                        const std::uint16_t events = touching_.count(key) != 0 ? flags & PairFlags::TouchPersists
                                                                               : flags & PairFlags::TouchFound;
                        if (events != 0 || (flags & PairFlags::ContactPoints) != 0) {
                            const std::pair<Actor*, Actor*> actors{&a->actor->self(), &b->actor->self()};
                            auto header = headers_.try_emplace(actors, pending_.contacts.size()).first;
                            if (header->second == pending_.contacts.size()) {
                                pending_.contacts.push_back(StepEvents::Header{actors.first, actors.second, {}});
                            }
                            auto& list = pending_.contacts[header->second].pairs;
                            list.push_back(StepEvents::Pair{key.first, key.second, events, {}});
                            if ((flags & PairFlags::ContactPoints) != 0) {
                                found->second = {header->second, list.size() - 1};
                            }
                        }
                    }
                }
                slot = found->second;
            }
            if (slot.first == SIZE_MAX) {
                continue;
            }
            ContactPoint contact;
            contact.position = v3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = v3(point.m_normalWorldOnB);
            contact.impulse = v3(point.m_normalWorldOnB * point.getAppliedImpulse());
            contact.separation = float(point.getDistance());
            pending_.contacts[slot.first].pairs[slot.second].points.push_back(contact);
        }
    }
    // Pairs that stopped touching.
    for (const auto& [key, flags] : touching_) {
        if (touchingNow_.count(key) != 0 || (flags & PairFlags::TouchLost) == 0 || key.first->actor_ == nullptr ||
            key.second->actor_ == nullptr) {
            continue;
        }
        pending_.contacts.push_back(StepEvents::Header{
            &key.first->actor_->self(), &key.second->actor_->self(), {StepEvents::Pair{key.first, key.second, PairFlags::TouchLost, {}}}});
    }
    std::swap(touching_, touchingNow_);
    for (const ShapePair& key : triggers) {
        if (triggerTouching_.count(key) == 0) {
            pending_.triggers.push_back(TriggerPair{key.first, key.second, true});
        }
    }
    for (const ShapePair& key : triggerTouching_) {
        if (triggers.count(key) == 0) {
            pending_.triggers.push_back(TriggerPair{key.first, key.second, false});
        }
    }
    triggerTouching_ = std::move(triggers);
    // Bodies that moved, woke or fell asleep.
    for (BtActorBase* actor : actors_) {
        if (actor->kind_ != ActorKind::Dynamic) {
            continue;
        }
        const bool sleeping = !actor->kinematic_ && !actor->body_->isActive();
        if (!sleeping && (desc_.flags & WorldDesc::ACTIVE_ACTORS) != 0) {
            active_.push_back(&actor->self());
        }
        if (sleeping != actor->wasSleeping_) {
            (sleeping ? pending_.sleeps : pending_.wakes).push_back(&actor->self());
            actor->wasSleeping_ = sleeping;
        }
    }
}

void BtWorld::deliver()
{
    WorldEvents* events = desc_.events;
    StepEvents delivered = std::move(pending_);
    pending_.clear();
    if (events == nullptr) {
        return;
    }
    for (const auto& header : delivered.contacts) {
        std::vector<ContactPair> pairs;
        for (const auto& pair : header.pairs) {
            pairs.push_back(ContactPair{pair.shape0, pair.shape1, pair.events, pair.points.data(),
                                        std::uint32_t(pair.points.size())});
        }
        events->onContact(ContactHeader{header.actor0, header.actor1}, pairs.data(), std::uint32_t(pairs.size()));
    }
    if (!delivered.breaks.empty()) {
        events->onBreak(delivered.breaks.data(), std::uint32_t(delivered.breaks.size()));
    }
    if (!delivered.triggers.empty()) {
        events->onTrigger(delivered.triggers.data(), std::uint32_t(delivered.triggers.size()));
    }
    if (!delivered.wakes.empty()) {
        events->onWake(delivered.wakes.data(), std::uint32_t(delivered.wakes.size()));
    }
    if (!delivered.sleeps.empty()) {
        events->onSleep(delivered.sleeps.data(), std::uint32_t(delivered.sleeps.size()));
    }
}

// --- queries

/// Collects the broadphase's candidates of a ray, a sweep or an overlap, and nothing else.
struct RayCandidates : btCollisionWorld::RayResultCallback
{
    mutable std::vector<const btCollisionObject*> objects;
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }
};

struct SweepCandidates : btCollisionWorld::ConvexResultCallback
{
    mutable std::vector<const btCollisionObject*> objects;
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override { return 1; }
};

struct ContactCandidates : btCollisionWorld::ContactResultCallback
{
    mutable std::vector<const btCollisionObject*> objects;
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return false;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        return 0;
    }
};

/// The closest hit of a ray against one shape, with its triangle.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback
{
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int triangle = 0;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        triangle = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback
{
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
};

void BtWorld::candidates(const std::vector<const btCollisionObject*>& objects, const QueryFilter& filter,
                         QueryFilterHook* hook, std::vector<Candidate>& out)
{
    for (const btCollisionObject* object : objects) {
        const ObjectInfo* info = infoOf(object);
        if (info == nullptr || info->role == TRIGGER) {
            continue;
        }
        const bool isStatic = info->actor->kind_ == ActorKind::Static;
        if ((filter.flags & (isStatic ? QueryFlags::Static : QueryFlags::Dynamic)) == 0) {
            continue;
        }
        auto consider = [&](BtShape* shape, const btTransform& transform) {
            if ((shape->flags() & ShapeFlags::Query) == 0 ||
                (filter.words.w0 != 0 && (shape->queryFilter().w0 & filter.words.w0) == 0)) {
                return;
            }
            QueryHitType type = QueryHitType::Touch;
            if (hook != nullptr && (filter.flags & QueryFlags::PreFilter) != 0) {
                type = hook->preFilter(filter.words, *shape, info->actor->self());
                if (type == QueryHitType::None) {
                    return;
                }
            }
            out.push_back(Candidate{shape, const_cast<btCollisionObject*>(object), transform, type});
        };
        if (info->shape != nullptr) {
            consider(info->shape, object->getWorldTransform());
            continue;
        }
        const btCompoundShape& compound = info->actor->compound_;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            consider(info->actor->childShape(i), object->getWorldTransform() * compound.getChildTransform(i));
        }
    }
}

std::uint32_t BtWorld::finish(std::vector<std::pair<QueryHit, QueryHitType>>& hits, const QueryFilter& filter,
                              QueryFilterHook* hook, QueryHit* buffer, std::uint32_t capacity)
{
    if (hook != nullptr && (filter.flags & QueryFlags::PostFilter) != 0) {
        for (auto& hit : hits) {
            hit.second = hook->postFilter(filter.words, *hit.first.shape, *hit.first.actor);
        }
        hits.erase(std::remove_if(hits.begin(), hits.end(),
                                  [](const auto& hit) { return hit.second == QueryHitType::None; }),
                   hits.end());
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first.distance < b.first.distance; });
    // A blocking hit hides what lies behind it.
    auto block = std::find_if(hits.begin(), hits.end(), [](const auto& hit) { return hit.second == QueryHitType::Block; });
    if (block != hits.end()) {
        hits.erase(block + 1, hits.end());
    }
    std::uint32_t n = 0;
    const std::uint32_t limit = (filter.flags & QueryFlags::AnyHit) != 0 ? std::min(capacity, 1u) : capacity;
    for (const auto& hit : hits) {
        if (n >= limit) {
            break;
        }
        buffer[n++] = hit.first;
    }
    return n;
}

std::uint32_t BtWorld::raycast(const V3& origin, const V3& direction, float distance, std::uint16_t,
                               const QueryFilter& filter, QueryFilterHook* hook, QueryHit* buffer,
                               std::uint32_t capacity)
{
    btVector3 dir = bt(direction);
    if (buffer == nullptr || capacity == 0 || !finite(origin) || !finite(direction) || dir.length2() <= 0 ||
        !(distance >= 0.0f) || !std::isfinite(distance)) {
        return 0;
    }
    dir.normalize();
    const btVector3 from = bt(origin);
    const btVector3 to = from + dir * distance;
    std::shared_lock<WorldLock> shared(lock_);
    std::lock_guard<std::mutex> serial(queryMutex_);
    RayCandidates found;
    world_.rayTest(from, to, found);
    // The ray's start point as a tiny sphere: a ray starting inside a shape hits it at 0.
    const btSphereShape point(1e-4f);
    std::vector<Candidate> list;
    candidates(found.objects, filter, hook, list);
    std::vector<std::pair<QueryHit, QueryHitType>> hits;
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), to);
    for (const Candidate& c : list) {
        QueryHit hit;
        hit.shape = c.shape;
        hit.actor = &c.shape->actor_->self();
        Probe start;
        if (c.shape->geometry().type() != GeometryType::TriangleMesh &&
            probe(dispatcher_, &point, fromT, c.shape->collision(), c.transform, start)) {
            hit.position = origin;
            hit.normal = v3(-dir);
            hit.distance = 0.0f;
            hits.push_back({hit, c.type});
            continue;
        }
        ClosestRay ray(from, to);
        btCollisionWorld::rayTestSingle(fromT, toT, c.object, c.shape->collision(), c.transform, ray);
        if (!ray.hasHit()) {
            continue;
        }
        hit.position = v3(ray.m_hitPointWorld);
        hit.normal = v3(ray.m_hitNormalWorld.normalized());
        hit.distance = float(ray.m_closestHitFraction) * distance;
        hit.faceIndex = std::uint32_t(std::max(0, ray.triangle));
        hits.push_back({hit, c.type});
    }
    return finish(hits, filter, hook, buffer, capacity);
}

std::uint32_t BtWorld::sweep(const Geometry& geometry, const Pose& pose, const V3& direction, float distance,
                             std::uint16_t hitFlags, const QueryFilter& filter, QueryFilterHook* hook,
                             QueryHit* buffer, std::uint32_t capacity)
{
    btVector3 dir = bt(direction);
    const bool convex = geometry.type == GeometryType::Sphere || geometry.type == GeometryType::Capsule ||
                        geometry.type == GeometryType::Box || geometry.type == GeometryType::ConvexMesh;
    if (buffer == nullptr || capacity == 0 || !convex || !valid(geometry) || dir.length2() <= 0 ||
        !(distance >= 0.0f) || !std::isfinite(distance)) {
        return 0;
    }
    dir.normalize();
    std::unique_ptr<btCollisionShape> shape = makeShape(geometry);
    const auto* cast = static_cast<const btConvexShape*>(shape.get());
    const btTransform from = bt(pose);
    btTransform to = from;
    to.setOrigin(from.getOrigin() + dir * distance);
    std::shared_lock<WorldLock> shared(lock_);
    std::lock_guard<std::mutex> serial(queryMutex_);
    SweepCandidates found;
    world_.convexSweepTest(cast, from, to, found);
    std::vector<Candidate> list;
    candidates(found.objects, filter, hook, list);
    std::vector<std::pair<QueryHit, QueryHitType>> hits;
    for (const Candidate& c : list) {
        QueryHit hit;
        hit.shape = c.shape;
        hit.actor = &c.shape->actor_->self();
        Probe start;
        if ((hitFlags & HitFlags::Depth) != 0 && probe(dispatcher_, cast, from, c.shape->collision(), c.transform, start)) {
            hit.position = v3(start.point);
            hit.normal = v3(start.normalOnB);
            hit.distance = start.depth;
            hits.push_back({hit, c.type});
            continue;
        }
        ClosestSweep sweepResult(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(cast, from, to, c.object, c.shape->collision(), c.transform, sweepResult,
                                            0.0f);
        if (!sweepResult.hasHit()) {
            continue;
        }
        hit.position = v3(sweepResult.m_hitPointWorld);
        hit.normal = v3(sweepResult.m_hitNormalWorld.normalized());
        hit.distance = float(sweepResult.m_closestHitFraction) * distance;
        hits.push_back({hit, c.type});
    }
    return finish(hits, filter, hook, buffer, capacity);
}

std::uint32_t BtWorld::overlap(const Geometry& geometry, const Pose& pose, const QueryFilter& filter,
                               QueryFilterHook* hook, QueryHit* buffer, std::uint32_t capacity)
{
    if (buffer == nullptr || capacity == 0 || !valid(geometry) || geometry.type == GeometryType::Plane) {
        return 0;
    }
    std::unique_ptr<btCollisionShape> shape = makeShape(geometry);
    const btTransform at = bt(pose);
    btCollisionObject object;
    object.setCollisionShape(shape.get());
    object.setWorldTransform(at);
    std::shared_lock<WorldLock> shared(lock_);
    std::lock_guard<std::mutex> serial(queryMutex_);
    ContactCandidates found;
    world_.contactTest(&object, found);
    std::vector<Candidate> list;
    candidates(found.objects, filter, hook, list);
    std::vector<std::pair<QueryHit, QueryHitType>> hits;
    for (const Candidate& c : list) {
        Probe touch;
        if (probe(dispatcher_, shape.get(), at, c.shape->collision(), c.transform, touch)) {
            QueryHit hit;
            hit.shape = c.shape;
            hit.actor = &c.shape->actor_->self();
            hits.push_back({hit, c.type});
        }
    }
    // Overlaps have no order; a blocking hit does not hide others.
    for (auto& hit : hits) {
        hit.second = hit.second == QueryHitType::Block ? QueryHitType::Touch : hit.second;
    }
    return finish(hits, filter, hook, buffer, capacity);
}

// --- joints

void wakeBodies(btTypedConstraint& constraint)
{
    for (btRigidBody* body : {&constraint.getRigidBodyA(), &constraint.getRigidBodyB()}) {
        if (!body->isStaticOrKinematicObject()) {
            body->activate(true);
        }
    }
}

void BtWorld::addJoint(BulletSixAxisJoint& joint)
{
    world_.addConstraint(joint.constraint(), !joint.collides());
    joints_.push_back(&joint);
    joint.placedIn = this;
    wakeBodies(*joint.constraint());
}

void BtWorld::removeJoint(BulletSixAxisJoint& joint)
{
    world_.removeConstraint(joint.constraint());
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
    pending_.breaks.erase(std::remove(pending_.breaks.begin(), pending_.breaks.end(), &joint), pending_.breaks.end());
    joint.placedIn = nullptr;
    wakeBodies(*joint.constraint());
}

SixAxisJoint* BtSdk::createSixAxisJoint(Actor* actor0, const Pose& frame0, Actor* actor1, const Pose& frame1)
{
    auto ours = [](Actor* actor) { return actor == nullptr || dynamic_cast<BtActorBase*>(actor) != nullptr; };
    auto usable = [](const Pose& p) {
        return finite(p.p) && std::isfinite(p.q.x) && std::isfinite(p.q.y) && std::isfinite(p.q.z) &&
               std::isfinite(p.q.w);
    };
    if ((actor0 == nullptr && actor1 == nullptr) || !ours(actor0) || !ours(actor1) || actor0 == actor1 ||
        !usable(frame0) || !usable(frame1)) {
        return nullptr;
    }
    auto* joint = new BulletSixAxisJoint(*this, actor0, frame0, actor1, frame1);
    joints_.push_back(joint);
    placeJoint(*joint);
    return joint;
}

btRigidBody* BtSdk::jointBody(Actor* actor, Pose& actorInBody)
{
    auto* base = dynamic_cast<BtActorBase*>(actor);
    if (base == nullptr) {
        return nullptr;
    }
    actorInBody = base->inverseCom();
    return base->body_.get();
}

void BtSdk::placeJoint(BulletSixAxisJoint& joint)
{
    if (auto* was = static_cast<BtWorld*>(joint.placedIn)) {
        std::unique_lock<WorldLock> lock(was->lock_);
        was->removeJoint(joint);
    }
    joint.rebuild();
    // The world both actors are in (a null actor is in every world).
    Actor* ends[2];
    joint.actors(ends[0], ends[1]);
    BtWorld* worlds[2] = {};
    for (int side = 0; side < 2; ++side) {
        if (ends[side] != nullptr) {
            worlds[side] = dynamic_cast<BtActorBase*>(ends[side])->world_;
            if (worlds[side] == nullptr) {
                return;
            }
        }
    }
    BtWorld* to = worlds[0] != nullptr ? worlds[0] : worlds[1];
    if (to == nullptr || (worlds[1] != nullptr && worlds[1] != to) || joint.constraint() == nullptr) {
        return;
    }
    std::unique_lock<WorldLock> lock(to->lock_);
    to->addJoint(joint);
}

void BtSdk::changeJoint(BulletSixAxisJoint& joint, const std::function<void()>& change)
{
    std::unique_lock<WorldLock> lock;
    if (auto* world = static_cast<BtWorld*>(joint.placedIn)) {
        lock = std::unique_lock<WorldLock>(world->lock_);
    }
    change();
}

void BtSdk::releaseJoint(BulletSixAxisJoint& joint)
{
    if (auto* world = static_cast<BtWorld*>(joint.placedIn)) {
        std::unique_lock<WorldLock> lock(world->lock_);
        world->removeJoint(joint);
    }
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
    delete &joint;
}

void BtSdk::placeJointsOf(Actor* actor)
{
    for (BulletSixAxisJoint* joint : std::vector<BulletSixAxisJoint*>(joints_)) {
        Actor* ends[2];
        joint->actors(ends[0], ends[1]);
        if ((ends[0] == actor || ends[1] == actor) && joint->placedIn == nullptr) {
            placeJoint(*joint);
        }
    }
}

void BtSdk::jointActorEnded(Actor* actor)
{
    for (BulletSixAxisJoint* joint : joints_) {
        Actor* ends[2];
        joint->actors(ends[0], ends[1]);
        if (ends[0] == actor || ends[1] == actor) {
            joint->actorEnded(actor);
        }
    }
}


// --- Sdk

BtSdk::~BtSdk()
{
    while (!joints_.empty()) {
        releaseJoint(*joints_.back());
    }
    // What the caller left ends here: worlds (with their actors), then actors outside any
    // world, then what shapes use (materials, meshes).
    auto endAll = [this](auto test) {
        for (bool again = true; again;) {
            again = false;
            for (Owned* object : objects) {
                if (test(object)) {
                    delete object;
                    again = true;
                    break;
                }
            }
        }
    };
    endAll([](Owned* o) { return dynamic_cast<BtWorld*>(o) != nullptr; });
    endAll([](Owned* o) { return dynamic_cast<BtActorBase*>(o) != nullptr; });
    endAll([](Owned*) { return true; });
}

World* BtSdk::createWorld(const WorldDesc& desc)
{
    if (!finite(desc.gravity)) {
        return nullptr;
    }
    return new BtWorld(*this, desc);
}

Material* BtSdk::createMaterial(float staticFriction, float dynamicFriction, float restitution)
{
    if (!(staticFriction >= 0.0f) || !(dynamicFriction >= 0.0f) || !(restitution >= 0.0f) ||
        !std::isfinite(staticFriction) || !std::isfinite(dynamicFriction) || !(restitution <= 1.0f)) {
        return nullptr;
    }
    return new BtMaterial(*this, staticFriction, dynamicFriction, restitution);
}

ConvexMesh* BtSdk::createConvexMesh(ByteInput& input)
{
    ConvexData data;
    if (!readConvex(input, data)) {
        report(2, "qz::platform::phys::Sdk::createConvexMesh - the data is not a convex mesh stream");
        return nullptr;
    }
    return new BtConvexMesh(*this, std::move(data.vertices));
}

TriangleMesh* BtSdk::createTriangleMesh(ByteInput& input)
{
    TriangleData data;
    if (!readTriangles(input, data)) {
        report(2, "qz::platform::phys::Sdk::createTriangleMesh - the data is not a triangle mesh stream");
        return nullptr;
    }
    return new BtTriangleMesh(*this, std::move(data));
}

template <typename T>
T* BtSdk::createRigid(const Pose& pose, const Geometry& geometry, Material& material, float density,
                      const Pose& shapeOffset, bool kinematic)
{
    T* actor = nullptr;
    if constexpr (std::is_same_v<T, BtBody>) {
        if (!(density > 0.0f) || !std::isfinite(density) || geometry.type == GeometryType::Plane ||
            geometry.type == GeometryType::TriangleMesh) {
            return nullptr;
        }
        actor = new BtBody(*this, pose, kinematic);
    } else {
        actor = new BtStatic(*this, pose);
    }
    Shape* shape =
        actor->createShape(geometry, material, ShapeFlags::Simulation | ShapeFlags::Query | ShapeFlags::Visualisation);
    if (shape == nullptr) {
        actor->release();
        return nullptr;
    }
    shape->setLocalPose(shapeOffset);
    if constexpr (std::is_same_v<T, BtBody>) {
        if (!actor->updateMass(density, false)) {
            // A shape without volume (a flat hull): the density stands as the mass, so that
            // the body still moves.
            actor->mass_ = density;
            actor->inertia_ = btVector3(density, density, density);
            actor->applyMass();
        }
    }
    return actor;
}

Actor* BtSdk::createStatic(const Pose& pose, const Geometry& geometry, Material& material, const Pose& shapeOffset)
{
    return createRigid<BtStatic>(pose, geometry, material, 0.0f, shapeOffset, false);
}

Body* BtSdk::createDynamic(const Pose& pose, const Geometry& geometry, Material& material, float density,
                           const Pose& shapeOffset)
{
    return createRigid<BtBody>(pose, geometry, material, density, shapeOffset, false);
}

Body* BtSdk::createKinematic(const Pose& pose, const Geometry& geometry, Material& material, float density,
                             const Pose& shapeOffset)
{
    return createRigid<BtBody>(pose, geometry, material, density, shapeOffset, true);
}

Actor* BtSdk::createPlane(const V3& normal, float distance, Material& material)
{
    return createRigid<BtStatic>(Pose{}, PlaneGeometry(normal, distance), material, 0.0f, Pose{}, false);
}

bool BtSdk::overlap(const Geometry& a, const Pose& poseA, const Geometry& b, const Pose& poseB)
{
    if (!valid(a) || !valid(b)) {
        return false;
    }
    std::unique_ptr<btCollisionShape> shapeA = makeShape(a);
    std::unique_ptr<btCollisionShape> shapeB = makeShape(b);
    std::lock_guard<std::mutex> lock(geometryMutex_);
    Probe touch;
    return probe(dispatch_, shapeA.get(), bt(poseA), shapeB.get(), bt(poseB), touch);
}

Bounds BtSdk::worldBounds(const Geometry& geometry, const Pose& pose, float inflation)
{
    if (!valid(geometry)) {
        return Bounds{pose.p, pose.p};
    }
    std::unique_ptr<btCollisionShape> shape = makeShape(geometry);
    btVector3 low;
    btVector3 high;
    shape->getAabb(bt(pose), low, high);
    const btVector3 centre = (low + high) * 0.5f;
    const btVector3 half = (high - low) * 0.5f * inflation;
    return Bounds{v3(centre - half), v3(centre + half)};
}

// --- cooking

std::vector<V3> gather(const V3* points, std::uint32_t stride, std::uint32_t count)
{
    std::vector<V3> list;
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        V3 p;
        std::memcpy(&p, reinterpret_cast<const std::uint8_t*>(points) + std::size_t(i) * stride, sizeof p);
        list.push_back(p);
    }
    return list;
}

bool BtCooker::cookConvex(const V3* points, std::uint32_t stride, std::uint32_t count, std::uint32_t vertexLimit,
                          ByteOutput& out)
{
    const std::uint32_t limit = std::min(vertexLimit, MAX_CONVEX_VERTICES);
    if (points == nullptr || count < 4 || limit < 4 || stride < sizeof(V3)) {
        return false;
    }
    const std::vector<V3> input = gather(points, stride, count);
    if (!std::all_of(input.begin(), input.end(), finite)) {
        return false;
    }
    btConvexHullComputer hull;
    if (hull.compute(&input[0].x, sizeof(V3), int(input.size()), 0.0f, 0.0f) < 0 || hull.vertices.size() < 4) {
        return false;
    }
    std::vector<V3> vertices;
    for (int i = 0; i < hull.vertices.size(); ++i) {
        vertices.push_back(v3(hull.vertices[i]));
    }
    return writeConvex(reduceToFarthest(vertices, limit), out);
}

bool BtCooker::cookTriangleMesh(const V3* points, std::uint32_t stride, std::uint32_t pointCount,
                                const void* indices, bool indices16, std::uint32_t triangleCount, ByteOutput& out)
{
    if (points == nullptr || indices == nullptr || pointCount == 0 || triangleCount == 0 || stride < sizeof(V3) ||
        triangleCount > std::numeric_limits<std::uint32_t>::max() / 3) {
        return false;
    }
    TriangleData mesh;
    mesh.vertices = gather(points, stride, pointCount);
    mesh.indices.resize(std::size_t(triangleCount) * 3);
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        mesh.indices[i] = indices16 ? static_cast<const std::uint16_t*>(indices)[i]
                                    : static_cast<const std::uint32_t*>(indices)[i];
    }
    return writeTriangles(mesh, out);
}

} // namespace

Sdk* BulletPhysics::createSdk(ErrorSink* errors, TaskDispatcher* dispatcher)
{
    installCallbacks();
    return new BtSdk(errors, dispatcher);
}

} // namespace qz::platform::phys::bullet
