#pragma once

#include "platform/phys/EngineHooks.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace qz::physics {

class PhysicsActor;

/// The body pairs of a scene that must not collide, kept per body under the lower of the
/// two wrappers' addresses and consulted by the simulation for pairs whose shapes ask for
/// the check. Records are indexed by the low 24 bits of the body's handle (the wrapper's
/// owner). Changes run on the main thread between steps; during a step the simulation reads
/// a snapshot taken when the step began.
class IgnoredPairs
{
public:
    /// A list holds at most this many pairs.
    static constexpr std::uint32_t MAX_PAIRS = 65535;

    /// Ignores (collide false) or restores the pair. Dropped unless both wrappers exist and
    /// carry a handle. The lower wrapper's shapes get the pair check while it ignores any
    /// body, and lose it once its list is empty.
    void setIgnorePair(PhysicsActor* a, PhysicsActor* b, bool collide);
    /// False when the pair is ignored; reads the snapshot while a step runs.
    bool shouldCollide(const PhysicsActor* a, const PhysicsActor* b) const;

    /// The body of handle left the scene: its record is deleted when the next step begins.
    void removeBody(std::uint32_t handle);
    /// Deletes the records of bodies that left, then takes the snapshot the step reads.
    void beginStep();
    /// The step's results were fetched: the live records answer again.
    void endStep();
    bool isSimulating() const { return m_simulating; }

    /// The number of pairs the lower wrapper of (a, b) ignores.
    std::uint32_t getPairCount(const PhysicsActor* a, const PhysicsActor* b) const;

private:
    using Pair = std::pair<const PhysicsActor*, const PhysicsActor*>;
    struct Record
    {
        std::uint32_t handle = 0;
        std::vector<Pair> pairs;
    };
    static std::uint32_t indexOf(std::uint32_t handle) { return handle & 0xFFFFFFu; }
    static const Record* find(const std::vector<Record>& records, const PhysicsActor* lower);

    std::vector<Record> m_records;
    std::vector<Record> m_snapshot;
    std::vector<std::uint32_t> m_deleteQueue;
    bool m_simulating = false;
};

/// Asked by the simulation for pairs whose shapes check the ignored pairs: kills the pair
/// when its bodies ignore each other.
class SimulationFilterCallback : public qz::platform::phys::PairCallback
{
public:
    explicit SimulationFilterCallback(const IgnoredPairs& pairs) : m_pairs(pairs) {}
    std::uint16_t pairFound(const qz::platform::phys::FilterObject& a, qz::platform::phys::Shape* shapeA,
                            const qz::platform::phys::FilterObject& b, qz::platform::phys::Shape* shapeB,
                            std::uint16_t& pairFlags) override;

private:
    const IgnoredPairs& m_pairs;
};

} // namespace qz::physics
