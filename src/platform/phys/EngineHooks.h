#pragma once

#include "platform/phys/Types.h"

#include <cstdint>

namespace qz::platform::phys {

class Actor;
class Shape;
class Joint;

/// Receives the physics world's error and information reports.
class ErrorSink
{
public:
    /// Code 1 is information; every other code is a warning or an error.
    static constexpr int INFORMATION = 1;

    virtual ~ErrorSink() = default;
    virtual void report(int code, const char* text, const char* file, int line) = 0;
};

/// One piece of simulation work; it runs once, then is released, on a worker.
class Task
{
public:
    virtual ~Task() = default;
    virtual void run() = 0;
    /// Called once after run; the task may delete itself here.
    virtual void release() = 0;
};

/// The engine's worker threads, which run the simulation's tasks.
class TaskDispatcher
{
public:
    virtual ~TaskDispatcher() = default;
    virtual std::uint32_t workerCount() const = 0;
    virtual void submit(Task& task) = 0;
};

/// What the filter shader is told about one object of a pair.
struct FilterObject
{
    /// FilterAttributes bits.
    std::uint32_t attributes = 0;
    FilterWords words;
};

/// Decides for each pair of shapes whether and how it collides. The shader must be pure: it
/// reads only its arguments and the constant block given with the world description.
using FilterShader = std::uint16_t (*)(const FilterObject& a, const FilterObject& b, std::uint16_t& pairFlags,
                                       const void* constantBlock, std::uint32_t constantBlockSize);

/// Asked for pairs the shader answered with FilterResult::Callback.
class PairCallback
{
public:
    virtual ~PairCallback() = default;
    /// Answers FilterResult bits and may change the pair flags.
    virtual std::uint16_t pairFound(const FilterObject& a, Shape* shapeA, const FilterObject& b, Shape* shapeB,
                                    std::uint16_t& pairFlags) = 0;
};

struct ContactPoint
{
    V3 position;
    /// From shape 1 towards shape 0.
    V3 normal;
    V3 impulse;
    float separation = 0.0f;
};

/// One touching pair; a shape released during the step reads as null.
struct ContactPair
{
    Shape* shape0 = nullptr;
    Shape* shape1 = nullptr;
    /// PairFlags bits of the events this report carries (TouchFound, TouchPersists, TouchLost).
    std::uint16_t events = 0;
    const ContactPoint* points = nullptr;
    std::uint32_t pointCount = 0;
};

struct ContactHeader
{
    Actor* actor0 = nullptr;
    Actor* actor1 = nullptr;
};

struct TriggerPair
{
    Shape* trigger = nullptr;
    Shape* other = nullptr;
    /// True when the other shape entered, false when it left.
    bool found = true;
};

/// The simulation's reports, delivered inside World::fetchResults on the thread that fetches.
class WorldEvents
{
public:
    virtual ~WorldEvents() = default;
    virtual void onContact(const ContactHeader& header, const ContactPair* pairs, std::uint32_t count) = 0;
    virtual void onTrigger(const TriggerPair* pairs, std::uint32_t count) = 0;
    virtual void onBreak(Joint* const* joints, std::uint32_t count) = 0;
    virtual void onWake(Actor* const* actors, std::uint32_t count) = 0;
    virtual void onSleep(Actor* const* actors, std::uint32_t count) = 0;
};

/// The contact points of one pair while the step runs, open to change.
class ContactSet
{
public:
    virtual ~ContactSet() = default;
    virtual std::uint32_t size() const = 0;
    virtual ContactPoint point(std::uint32_t i) const = 0;
    virtual void setMaxImpulse(std::uint32_t i, float maxImpulse) = 0;
    virtual void ignore(std::uint32_t i) = 0;
    virtual void setInverseMassScale0(float scale) = 0;
    virtual void setInverseMassScale1(float scale) = 0;
    virtual void setInverseInertiaScale0(float scale) = 0;
    virtual void setInverseInertiaScale1(float scale) = 0;
};

struct ModifiablePair
{
    Shape* shape0 = nullptr;
    Shape* shape1 = nullptr;
    Actor* actor0 = nullptr;
    Actor* actor1 = nullptr;
    ContactSet* contacts = nullptr;
};

/// Changes contacts of pairs flagged Modify; called on the thread that runs the step.
class ContactModifyHook
{
public:
    virtual ~ContactModifyHook() = default;
    virtual void modify(ModifiablePair* pairs, std::uint32_t count) = 0;
};

/// A query's verdict on one shape.
enum class QueryHitType : std::uint8_t
{
    None = 0,
    Touch = 1,
    Block = 2,
};

/// Filters a query's candidates.
class QueryFilterHook
{
public:
    virtual ~QueryFilterHook() = default;
    virtual QueryHitType preFilter(const FilterWords& queryWords, Shape& shape, Actor& actor) = 0;
    virtual QueryHitType postFilter(const FilterWords& queryWords, Shape& shape, Actor& actor) = 0;
};

/// Bytes a mesh is read from.
class ByteInput
{
public:
    virtual ~ByteInput() = default;
    /// Copies at most count bytes; the number copied, 0 at the end.
    virtual std::uint32_t read(void* destination, std::uint32_t count) = 0;
};

/// Bytes the cooker writes.
class ByteOutput
{
public:
    virtual ~ByteOutput() = default;
    /// Appends count bytes; the number taken.
    virtual std::uint32_t write(const void* source, std::uint32_t count) = 0;
};

/// One solver row of a custom constraint.
struct Row
{
    V3 linear0;
    V3 angular0;
    V3 linear1;
    V3 angular1;
    float geometricError = 0.0f;
    float velocityTarget = 0.0f;
    float minImpulse = -3.4e38f;
    float maxImpulse = 3.4e38f;
    float stiffness = 0.0f;
    float damping = 0.0f;
    std::uint16_t flags = 0;
    std::uint16_t solveHint = 0;
};

/// The engine's side of a custom constraint: its data block and its rows.
class RowGenerator
{
public:
    virtual ~RowGenerator() = default;
    virtual void* data() = 0;
    /// Writes at most maxRows rows and answers how many it wrote.
    virtual std::uint32_t generate(Row* rows, V3& body0Offset, std::uint32_t maxRows, const void* data,
                                   const Pose& poseA, const Pose& poseB) = 0;
    /// The constraint is gone.
    virtual void onRelease() = 0;
};

} // namespace qz::platform::phys
