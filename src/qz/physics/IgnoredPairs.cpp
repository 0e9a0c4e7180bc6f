#include "qz/physics/IgnoredPairs.h"

#include "platform/phys/Shape.h"
#include "qz/physics/CollisionGroups.h"
#include "qz/physics/PhysicsActor.h"

#include <algorithm>
#include <functional>
#include <new>

namespace qz::physics {

namespace phys = qz::platform::phys;

namespace {

std::pair<const PhysicsActor*, const PhysicsActor*> ordered(const PhysicsActor* a, const PhysicsActor* b)
{
    return std::less<const PhysicsActor*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
}

} // namespace

const IgnoredPairs::Record* IgnoredPairs::find(const std::vector<Record>& records, const PhysicsActor* lower)
{
    const std::uint32_t index = indexOf(lower->getOwner());
    if (index >= records.size() || records[index].handle != lower->getOwner())
        return nullptr;
    return &records[index];
}

void IgnoredPairs::setIgnorePair(PhysicsActor* a, PhysicsActor* b, bool collide)
{
    if (a == nullptr || b == nullptr || a->getOwner() == 0 || b->getOwner() == 0)
        return;
    const auto [lower, higher] = ordered(a, b);
    PhysicsActor& lowerActor = lower == a ? *a : *b;
    const std::uint32_t index = indexOf(lower->getOwner());
    const Pair pair{lower, higher};
    if (!collide)
    {
        // Growth that cannot be had drops the request; what was kept stays as it was.
        try
        {
            if (index >= m_records.size())
                m_records.resize(index + 1);
            Record& record = m_records[index];
            if (record.handle != lower->getOwner())
                record = Record{lower->getOwner(), {}};
            if (std::find(record.pairs.begin(), record.pairs.end(), pair) == record.pairs.end())
            {
                if (record.pairs.size() >= MAX_PAIRS)
                    return;
                if (record.pairs.size() == record.pairs.capacity())
                    record.pairs.reserve(std::min<std::size_t>(record.pairs.size() * 3 / 2 + 1, MAX_PAIRS));
                record.pairs.push_back(pair);
            }
        }
        catch (const std::bad_alloc&)
        {
            return;
        }
        setActorPairCallback(lowerActor, true);
        return;
    }
    // A body without a record ignores nothing.
    if (index >= m_records.size() || m_records[index].handle != lower->getOwner())
    {
        setActorPairCallback(lowerActor, false);
        return;
    }
    Record& record = m_records[index];
    auto found = std::find(record.pairs.begin(), record.pairs.end(), pair);
    if (found != record.pairs.end())
    {
        *found = record.pairs.back();
        record.pairs.pop_back();
    }
    // The other partners of the lower body stay ignored while its list holds any.
    if (record.pairs.empty())
        setActorPairCallback(lowerActor, false);
}

bool IgnoredPairs::shouldCollide(const PhysicsActor* a, const PhysicsActor* b) const
{
    if (a == nullptr || b == nullptr)
        return true;
    const auto [lower, higher] = ordered(a, b);
    const Record* record = find(m_simulating ? m_snapshot : m_records, lower);
    if (record == nullptr)
        return true;
    return std::find(record->pairs.begin(), record->pairs.end(), Pair{lower, higher}) == record->pairs.end();
}

std::uint32_t IgnoredPairs::getPairCount(const PhysicsActor* a, const PhysicsActor* b) const
{
    if (a == nullptr || b == nullptr)
        return 0;
    const Record* record = find(m_records, ordered(a, b).first);
    return record != nullptr ? static_cast<std::uint32_t>(record->pairs.size()) : 0;
}

void IgnoredPairs::removeBody(std::uint32_t handle)
{
    if (handle != 0)
        m_deleteQueue.push_back(handle);
}

void IgnoredPairs::beginStep()
{
    for (std::uint32_t handle : m_deleteQueue)
    {
        const std::uint32_t index = indexOf(handle);
        if (index < m_records.size() && m_records[index].handle == handle)
            m_records[index] = Record{};
    }
    m_deleteQueue.clear();
    m_snapshot = m_records;
    m_simulating = true;
}

void IgnoredPairs::endStep()
{
    m_simulating = false;
}

std::uint16_t SimulationFilterCallback::pairFound(const phys::FilterObject& /*a*/, phys::Shape* shapeA,
                                                  const phys::FilterObject& /*b*/, phys::Shape* shapeB,
                                                  std::uint16_t& /*pairFlags*/)
{
    const PhysicsActor* actorA =
        shapeA != nullptr && shapeA->actor() != nullptr ? PhysicsActor::fromPxActor(shapeA->actor()) : nullptr;
    const PhysicsActor* actorB =
        shapeB != nullptr && shapeB->actor() != nullptr ? PhysicsActor::fromPxActor(shapeB->actor()) : nullptr;
    return m_pairs.shouldCollide(actorA, actorB) ? phys::FilterResult::Default : phys::FilterResult::Kill;
}

} // namespace qz::physics
