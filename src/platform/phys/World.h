#pragma once

#include "platform/phys/EngineHooks.h"
#include "platform/phys/Types.h"

#include <cstdint>

namespace qz::platform::phys {

class Actor;
class Sdk;
class CustomConstraint;
class Joint;
class ControllerManager;

/// How a world is made.
struct WorldDesc
{
    /// Flag: activeActors lists the actors the last step moved.
    static constexpr std::uint32_t ACTIVE_ACTORS = 0x2;
    /// Flag: kinematic bodies and statics are paired too.
    static constexpr std::uint32_t KINEMATIC_STATIC_PAIRS = 0x20;
    static constexpr std::uint32_t CONSTANT_BLOCK_SIZE = 2048;

    V3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t flags = 0;
    FilterShader filterShader = nullptr;
    /// Handed to the shader with every pair; copied at creation.
    const void* constantBlock = nullptr;
    std::uint32_t constantBlockSize = 0;
    PairCallback* pairCallback = nullptr;
    WorldEvents* events = nullptr;
    ContactModifyHook* contactModifyHook = nullptr;
    /// Relative speed below which contacts do not bounce.
    float bounceThreshold = 2.0f;
};

/// Query flags.
namespace QueryFlags {
constexpr std::uint16_t Static = 0x1;
constexpr std::uint16_t Dynamic = 0x2;
constexpr std::uint16_t PreFilter = 0x4;
constexpr std::uint16_t PostFilter = 0x8;
constexpr std::uint16_t AnyHit = 0x10;
} // namespace QueryFlags

/// Hit flags: what a hit reports.
namespace HitFlags {
constexpr std::uint16_t Position = 0x1;
constexpr std::uint16_t Normal = 0x2;
constexpr std::uint16_t Distance = 0x4;
/// Sweeps: hits already overlapping at the start report their depth.
constexpr std::uint16_t Depth = 0x100;
} // namespace HitFlags

struct QueryFilter
{
    /// Word 0 is the mask the shapes' query word 0 must share a bit with (0: all).
    FilterWords words;
    std::uint16_t flags = QueryFlags::Static | QueryFlags::Dynamic;
};

/// A query hit (rays, sweeps and overlaps; overlaps fill only the shape and actor).
struct QueryHit
{
    Shape* shape = nullptr;
    Actor* actor = nullptr;
    V3 position;
    V3 normal;
    float distance = 0.0f;
    std::uint32_t faceIndex = 0;
};

/// Debug lines and triangles of the last step; colours are 0xRRGGBB.
struct DebugLine
{
    V3 from;
    V3 to;
    std::uint32_t colour = 0;
};

struct DebugTriangle
{
    V3 a;
    V3 b;
    V3 c;
    std::uint32_t colour = 0;
};

struct DebugOutput
{
    const DebugLine* lines = nullptr;
    std::uint32_t lineCount = 0;
    const DebugTriangle* triangles = nullptr;
    std::uint32_t triangleCount = 0;
};

/// The simulated world. Ended with release(), which releases what is still in it.
class World
{
public:
    /// The Sdk that made it.
    virtual Sdk& sdk() const = 0;
    virtual void add(Actor& actor) = 0;
    virtual void remove(Actor& actor) = 0;
    /// Starts a step of dt seconds; the work runs on the task dispatcher.
    virtual void simulate(float dt) = 0;
    /// Ends the step (waits when block is set; false when it is still running) and delivers
    /// its events on the calling thread.
    virtual bool fetchResults(bool block) = 0;
    /// The actors the last step moved (with the ACTIVE_ACTORS flag); copies at most capacity.
    virtual std::uint32_t activeActors(Actor** buffer, std::uint32_t capacity) const = 0;
    /// The actors of the kinds in mask (ActorKind bits).
    virtual std::uint32_t actorCount(std::uint8_t kindMask) const = 0;
    virtual std::uint32_t actors(std::uint8_t kindMask, Actor** buffer, std::uint32_t capacity,
                                 std::uint32_t start = 0) const = 0;
    virtual std::uint32_t constraintCount() const = 0;
    virtual std::uint32_t constraints(Joint** buffer, std::uint32_t capacity, std::uint32_t start = 0) const = 0;

    /// Queries fill the caller's buffer and drop the hits that do not fit; each answers the
    /// number of hits written.
    virtual std::uint32_t raycast(const V3& origin, const V3& direction, float distance, std::uint16_t hitFlags,
                                  const QueryFilter& filter, QueryFilterHook* hook, QueryHit* buffer,
                                  std::uint32_t capacity) = 0;
    virtual std::uint32_t sweep(const Geometry& geometry, const Pose& pose, const V3& direction, float distance,
                                std::uint16_t hitFlags, const QueryFilter& filter, QueryFilterHook* hook,
                                QueryHit* buffer, std::uint32_t capacity) = 0;
    virtual std::uint32_t overlap(const Geometry& geometry, const Pose& pose, const QueryFilter& filter,
                                  QueryFilterHook* hook, QueryHit* buffer, std::uint32_t capacity) = 0;

    virtual void setGravity(const V3& gravity) = 0;
    virtual V3 gravity() const = 0;
    /// Debug output switches and scales (0 turns one off).
    virtual void setVisualisation(std::uint32_t parameter, float value) = 0;
    virtual void setCullingBox(const Bounds& box) = 0;
    virtual DebugOutput debugOutput() const = 0;

    virtual ControllerManager* createControllerManager() = 0;
    virtual void release() = 0;

protected:
    virtual ~World() = default;
};

} // namespace qz::platform::phys
