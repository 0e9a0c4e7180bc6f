// Characters moved by sweep and slide: the controller's shape, grown by its contact offset,
// is swept through the world with the world's own queries, so the caller's filter words and
// pre-filter are asked per shape exactly as for any other query. A move steps up, slides
// sideways and steps down again; a landing on a slope steeper than the limit undoes the step.

#include "platform/phys/bullet/SweepController.h"

#include "platform/phys/Actor.h"
#include "platform/phys/EngineHooks.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace qz::platform::phys::bullet {
namespace {

/// Slide passes of one part of a move.
constexpr int MAX_PASSES = 4;
/// Gap kept back from a hit so the next sweep does not start touching.
constexpr float SKIN = 0.002f;
/// How far beside and above a contact the ground below it is probed.
constexpr float PROBE = 0.02f;
/// Sweep hits looked at for the first one that blocks.
constexpr std::uint32_t HIT_CAPACITY = 8;

V3 add(const V3& a, const V3& b) { return V3{a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 sub(const V3& a, const V3& b) { return V3{a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 scale(const V3& a, float s) { return V3{a.x * s, a.y * s, a.z * s}; }
float dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(const V3& a) { return std::sqrt(dot(a, a)); }
bool finite(const V3& a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

/// The shortest rotation taking the unit vector from onto the unit vector to.
Rot arc(const V3& from, const V3& to)
{
    const float d = dot(from, to);
    if (d < -0.9999f) {
        // Half a turn about any axis across from.
        const V3 axis = std::fabs(from.x) < 0.9f ? V3{0.0f, -from.z, from.y} : V3{from.y, -from.x, 0.0f};
        const float n = length(axis);
        return Rot{axis.x / n, axis.y / n, axis.z / n, 0.0f};
    }
    const V3 c{from.y * to.z - from.z * to.y, from.z * to.x - from.x * to.z, from.x * to.y - from.y * to.x};
    Rot r{c.x, c.y, c.z, 1.0f + d};
    const float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return Rot{r.x / n, r.y / n, r.z / n, r.w / n};
}

V3 toV3(const DoubleV3& p) { return V3{float(p.x), float(p.y), float(p.z)}; }
DoubleV3 moved(const DoubleV3& p, const V3& by) { return DoubleV3{p.x + by.x, p.y + by.y, p.z + by.z}; }

/// Leaves the controller's own actor out of its sweeps and passes every other shape to the
/// caller's filter. Every shape kept is a touch, so the sweep lists all of them and the
/// controller picks the first that stands in its way.
class OwnFilter final : public QueryFilterHook
{
public:
    OwnFilter(const Actor* own, const ControllerFilter& filter) : own_(own), filter_(filter) {}

    QueryHitType preFilter(const FilterWords& words, Shape& shape, Actor& actor) override
    {
        if (&actor == own_) {
            return QueryHitType::None;
        }
        if (filter_.hook != nullptr && (filter_.flags & QueryFlags::PreFilter) != 0) {
            return touch(filter_.hook->preFilter(words, shape, actor));
        }
        return QueryHitType::Touch;
    }
    QueryHitType postFilter(const FilterWords& words, Shape& shape, Actor& actor) override
    {
        if (filter_.hook != nullptr && (filter_.flags & QueryFlags::PostFilter) != 0) {
            return touch(filter_.hook->postFilter(words, shape, actor));
        }
        return QueryHitType::Touch;
    }

private:
    static QueryHitType touch(QueryHitType type) { return type == QueryHitType::None ? type : QueryHitType::Touch; }

    const Actor* own_;
    const ControllerFilter& filter_;
};

} // namespace

class SweepController;

class SweepControllerManager final : public ControllerManager
{
public:
    SweepControllerManager(World& world, ControllerManagers& owner) : world_(world), owner_(owner) {}

    Controller* create(const ControllerDesc& desc) override;
    void release() override
    {
        owner_.forget(this);
        end();
    }
    /// Ends the controllers and the manager (its world is ending or it was released).
    void end();
    void forget(SweepController* controller)
    {
        controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), controller), controllers_.end());
    }

    World& world_;

private:
    ~SweepControllerManager() override = default;

    ControllerManagers& owner_;
    std::vector<SweepController*> controllers_;
};

class SweepController final : public Controller
{
public:
    SweepController(SweepControllerManager& manager, const ControllerDesc& desc, Body& actor)
        : manager_(manager), desc_(desc), actor_(actor), position_(desc.position)
    {
        desc_.up = normalisedUp(desc.up, V3{0.0f, 1.0f, 0.0f});
    }

    std::uint8_t move(const V3& displacement, float minDistance, float elapsed,
                      const ControllerFilter& filter) override;
    DoubleV3 position() const override { return position_; }
    bool setPosition(const DoubleV3& position) override
    {
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
            return false;
        }
        position_ = position;
        // The target too, or a move's pending target would carry the actor back at the step.
        actor_.setPose(pose(position_));
        actor_.setKinematicTarget(pose(position_));
        return true;
    }
    void setStepOffset(float offset) override
    {
        if (std::isfinite(offset) && offset >= 0.0f) {
            desc_.stepOffset = offset;
        }
    }
    void setUpDirection(const V3& up) override
    {
        desc_.up = normalisedUp(up, desc_.up);
        actor_.setPose(pose(position_));
    }
    Actor* actor() const override { return &actor_; }
    void release() override
    {
        manager_.forget(this);
        end();
    }
    void end()
    {
        actor_.release();
        delete this;
    }

    static Geometry* shapeOf(const ControllerDesc& desc, float inflation, CapsuleGeometry& capsule, BoxGeometry& box)
    {
        if (desc.kind == ControllerDesc::Kind::Capsule) {
            capsule = CapsuleGeometry(desc.radius + inflation, desc.height * 0.5f);
            return &capsule;
        }
        box = BoxGeometry(V3{desc.halfExtents.x + inflation, desc.halfExtents.y + inflation,
                             desc.halfExtents.z + inflation});
        return &box;
    }
    static Rot orientation(const ControllerDesc& desc, const V3& up)
    {
        // Capsules lie along their local x axis, boxes stand on their local y axis.
        return arc(desc.kind == ControllerDesc::Kind::Capsule ? V3{1.0f, 0.0f, 0.0f} : V3{0.0f, 1.0f, 0.0f}, up);
    }

private:
    ~SweepController() override = default;

    struct Hit
    {
        bool found = false;
        float distance = 0.0f;
        V3 position;
        V3 normal;
        Shape* shape = nullptr;
    };
    enum class Pass : std::uint8_t
    {
        Up,
        Side,
        Down,
    };

    static V3 normalisedUp(const V3& up, const V3& fallback)
    {
        const float n = length(up);
        return finite(up) && n > 1e-6f ? scale(up, 1.0f / n) : fallback;
    }
    Pose pose(const DoubleV3& at) const { return Pose{orientation(desc_, desc_.up), toV3(at)}; }
    /// From the centre down to the bottom of the shape.
    float halfHeight() const
    {
        return desc_.kind == ControllerDesc::Kind::Capsule ? desc_.height * 0.5f + desc_.radius : desc_.halfExtents.y;
    }
    Hit sweep(const DoubleV3& from, const V3& direction, float distance, QueryFilterHook& hook,
              const QueryFilter& filter) const;
    /// The normal of the surface under a contact: a sweep meeting an edge reports the
    /// direction to the edge, while the ground there is the face beyond it.
    V3 surfaceNormal(const Hit& hit, const DoubleV3& centre, QueryFilterHook& hook, const QueryFilter& filter) const;
    std::uint8_t slide(DoubleV3& at, V3 motion, Pass pass, float minDistance, double baseHeight, QueryFilterHook& hook,
                       const QueryFilter& filter, bool& steep);

    SweepControllerManager& manager_;
    ControllerDesc desc_;
    Body& actor_;
    DoubleV3 position_;
};

SweepController::Hit SweepController::sweep(const DoubleV3& from, const V3& direction, float distance,
                                            QueryFilterHook& hook, const QueryFilter& filter) const
{
    CapsuleGeometry capsule;
    BoxGeometry box;
    const Geometry* geometry = shapeOf(desc_, desc_.contactOffset, capsule, box);
    QueryHit found[HIT_CAPACITY];
    const std::uint32_t n = manager_.world_.sweep(*geometry, pose(from), direction, distance,
                                                  HitFlags::Position | HitFlags::Normal | HitFlags::Distance, filter,
                                                  &hook, found, HIT_CAPACITY);
    Hit hit;
    for (std::uint32_t i = 0; i < n; ++i) {
        // A surface the shape touches while moving along it or away from it does not block.
        if (dot(found[i].normal, direction) < -1e-4f) {
            hit.found = true;
            hit.distance = found[i].distance;
            hit.position = found[i].position;
            hit.normal = found[i].normal;
            hit.shape = found[i].shape;
            break;
        }
    }
    return hit;
}

V3 SweepController::surfaceNormal(const Hit& hit, const DoubleV3& centre, QueryFilterHook& hook,
                                  const QueryFilter& filter) const
{
    V3 away = sub(hit.position, toV3(centre));
    away = sub(away, scale(desc_.up, dot(away, desc_.up)));
    const float n = length(away);
    const V3 origin = add(add(hit.position, scale(desc_.up, PROBE)), n > 1e-6f ? scale(away, PROBE / n) : V3{});
    QueryHit below;
    if (manager_.world_.raycast(origin, scale(desc_.up, -1.0f), 3.0f * PROBE, HitFlags::Normal, filter, &hook, &below,
                                1) != 0 &&
        below.distance > 0.0f) {
        return below.normal;
    }
    return hit.normal;
}

std::uint8_t SweepController::slide(DoubleV3& at, V3 motion, Pass pass, float minDistance, double baseHeight,
                                    QueryFilterHook& hook, const QueryFilter& filter, bool& steep)
{
    std::uint8_t flags = 0;
    const V3& up = desc_.up;
    for (int i = 0; i < MAX_PASSES; ++i) {
        const float len = length(motion);
        if (!(len > std::max(minDistance, 1e-6f))) {
            break;
        }
        const V3 dir = scale(motion, 1.0f / len);
        const Hit hit = sweep(at, dir, len, hook, filter);
        if (!hit.found) {
            at = moved(at, motion);
            break;
        }
        const float travel = std::max(0.0f, hit.distance - SKIN);
        at = moved(at, scale(dir, travel));
        if (desc_.hitReport != nullptr && hit.shape != nullptr) {
            desc_.hitReport->onShapeHit(*hit.shape, hit.position, hit.normal, dir, len);
        }
        V3 normal = hit.normal;
        if (pass == Pass::Up) {
            flags |= ControllerFlags::Up;
            break;
        }
        // Above the step offset every contact is a wall. Lower, a contact that looks too steep
        // is probed: it may be the edge of walkable ground.
        const double height = double(dot(hit.position, up)) - baseHeight;
        const bool low = pass == Pass::Down || height <= double(desc_.stepOffset);
        float rise = dot(hit.normal, up);
        if (low && rise < desc_.slopeLimit) {
            rise = dot(surfaceNormal(hit, at, hook, filter), up);
        }
        const bool walkable = low && rise >= desc_.slopeLimit;
        if (pass == Pass::Down) {
            if (walkable) {
                flags |= ControllerFlags::Down;
                steep = false;
                break;
            }
            // Too steep to stand on: slide down along it.
            flags |= ControllerFlags::Sides;
            steep = true;
        } else {
            if (walkable) {
                flags |= ControllerFlags::Down;
            } else {
                // A wall: the slide stays level, so no wall is climbed by sliding up it.
                flags |= ControllerFlags::Sides;
                const V3 level = sub(normal, scale(up, dot(normal, up)));
                const float n = length(level);
                if (n > 1e-4f) {
                    normal = scale(level, 1.0f / n);
                }
            }
        }
        const V3 rest = scale(dir, len - travel);
        const float into = dot(rest, normal);
        motion = into < 0.0f ? sub(rest, scale(normal, into)) : rest;
    }
    return flags;
}

std::uint8_t SweepController::move(const V3& displacement, float minDistance, float, const ControllerFilter& filter)
{
    if (!finite(displacement) || !std::isfinite(minDistance)) {
        return 0;
    }
    QueryFilter query;
    query.words = filter.words;
    query.flags = std::uint16_t(filter.flags | QueryFlags::PreFilter);
    if ((filter.flags & (QueryFlags::Static | QueryFlags::Dynamic)) == 0) {
        // No kind asked for: the controller collides with both, as with default filters.
        query.flags |= QueryFlags::Static | QueryFlags::Dynamic;
    }
    query.flags &= std::uint16_t(~QueryFlags::AnyHit);
    OwnFilter hook(&actor_, filter);

    const V3& up = desc_.up;
    const float vertical = dot(displacement, up);
    const V3 side = sub(displacement, scale(up, vertical));
    const bool walking = length(side) > std::max(minDistance, 1e-6f);
    // Rising (a jump) never steps; walking steps up by the step offset first.
    const float step = walking && vertical <= 0.0f ? desc_.stepOffset : 0.0f;
    const double baseHeight = double(dot(toV3(position_), up)) - halfHeight();

    const DoubleV3 start = position_;
    auto attempt = [&](float stepUp, bool& steep) {
        DoubleV3 at = start;
        std::uint8_t flags = 0;
        flags |= slide(at, scale(up, stepUp + std::max(0.0f, vertical)), Pass::Up, 0.0f, baseHeight, hook, query, steep);
        if (vertical <= 0.0f) {
            // A ceiling met while stepping is not a hit the caller's move asked for.
            flags = 0;
        }
        const float climbed = float(double(dot(toV3(at), up)) - double(dot(toV3(start), up)));
        flags |= slide(at, side, Pass::Side, minDistance, baseHeight, hook, query, steep);
        const float down = std::max(0.0f, std::min(stepUp, climbed)) + std::max(0.0f, -vertical);
        flags |= slide(at, scale(up, -down), Pass::Down, 0.0f, baseHeight, hook, query, steep);
        return std::pair<DoubleV3, std::uint8_t>(at, flags);
    };
    bool steep = false;
    auto [at, flags] = attempt(step, steep);
    if (step > 0.0f && steep) {
        // The step ended on a slope too steep to stand on: walk without stepping.
        steep = false;
        std::tie(at, flags) = attempt(0.0f, steep);
    }
    position_ = at;
    actor_.setKinematicTarget(pose(position_));
    return flags;
}

Controller* SweepControllerManager::create(const ControllerDesc& desc)
{
    const bool capsule = desc.kind == ControllerDesc::Kind::Capsule;
    const bool sized = capsule ? desc.radius > 0.0f && desc.height >= 0.0f && std::isfinite(desc.radius) &&
                                     std::isfinite(desc.height)
                               : desc.halfExtents.x > 0.0f && desc.halfExtents.y > 0.0f &&
                                     desc.halfExtents.z > 0.0f && finite(desc.halfExtents);
    if (!sized || !(desc.contactOffset > 0.0f) || !std::isfinite(desc.contactOffset) || !(desc.stepOffset >= 0.0f) ||
        !std::isfinite(desc.slopeLimit) || !std::isfinite(desc.position.x) || !std::isfinite(desc.position.y) ||
        !std::isfinite(desc.position.z)) {
        return nullptr;
    }
    Sdk& sdk = world_.sdk();
    Material* own = desc.material == nullptr ? sdk.createMaterial(0.5f, 0.5f, 0.0f) : nullptr;
    Material* material = desc.material != nullptr ? desc.material : own;
    if (material == nullptr) {
        return nullptr;
    }
    CapsuleGeometry capsuleShape;
    BoxGeometry boxShape;
    const Geometry* geometry = SweepController::shapeOf(desc, 0.0f, capsuleShape, boxShape);
    const V3 up = length(desc.up) > 1e-6f ? scale(desc.up, 1.0f / length(desc.up)) : V3{0.0f, 1.0f, 0.0f};
    const Pose at{SweepController::orientation(desc, up), toV3(desc.position)};
    Body* body = sdk.createKinematic(at, *geometry, *material, 1.0f, Pose{});
    if (own != nullptr) {
        // Shapes hold their materials; the body keeps it alive.
        own->release();
    }
    if (body == nullptr) {
        return nullptr;
    }
    world_.add(*body);
    auto* controller = new SweepController(*this, desc, *body);
    controllers_.push_back(controller);
    return controller;
}

void SweepControllerManager::end()
{
    while (!controllers_.empty()) {
        SweepController* controller = controllers_.back();
        controllers_.pop_back();
        controller->end();
    }
    delete this;
}

ControllerManager* ControllerManagers::create(World& world)
{
    auto* manager = new SweepControllerManager(world, *this);
    managers_.push_back(manager);
    return manager;
}

void ControllerManagers::releaseAll()
{
    while (!managers_.empty()) {
        SweepControllerManager* manager = managers_.back();
        managers_.pop_back();
        manager->end();
    }
}

void ControllerManagers::forget(SweepControllerManager* manager)
{
    managers_.erase(std::remove(managers_.begin(), managers_.end(), manager), managers_.end());
}

} // namespace qz::platform::phys::bullet
