#pragma once

#include "qz/engine/base/eventbase/GameplayObjectEvent.h"

#include <cstdint>

namespace qz::engine::instance {

/// A change of an entity's activation count. Its one byte holds the signed change in bits
/// 7-1 and the correction bit in bit 0 (a correction withdraws a departed client's share
/// and stays out of the local count). In a stream: the class id, then the byte.
class ActivationCountEvent : public base::eventbase::GameplayObjectEvent
{
public:
    /// 'AcoE' in memory.
    static constexpr std::uint32_t CLASS_ID = 0x456F6341u;
    /// The changes one byte carries.
    static constexpr std::int32_t MIN_CHANGE = -64;
    static constexpr std::int32_t MAX_CHANGE = 63;

    ActivationCountEvent() = default;
    /// change must lie within MIN_CHANGE..MAX_CHANGE.
    ActivationCountEvent(std::int32_t change, bool correction);

    std::int32_t getChange() const { return static_cast<std::int8_t>(m_data) >> 1; }
    bool isCorrection() const { return (m_data & 1) != 0; }
    std::int8_t getData() const { return m_data; }
    void setData(std::int8_t data) { m_data = data; }

    /// A table without "data" leaves the byte as it is.
    void readFromLua(const qz::script::ScriptObject& table) override;
    const char* getEventName() const override { return "ActivationCountEvent"; }
    std::uint32_t getClassId() const override { return CLASS_ID; }
    void pushToLua(qz::script::ScriptObject& table) const override;
    void readFields(base::streambase::ObjectInputStream& stream) override;
    void writeFields(base::streambase::ObjectOutputStream& stream) const override;
    bool isMergeable() const override { return true; }
    bool isMergeableWithQueued() const override { return true; }
    /// Whether the two changes together still fit in the byte; a merging syncer asks this
    /// first and sends the event on its own when it does not.
    bool canMergeInto(const base::eventbase::ObjectEvent& queued) const;
    /// Adds this change into the queued event's (correction bit cleared); a queued event of
    /// another class, or a sum outside the byte's range, is left as it is.
    void mergeInto(base::eventbase::ObjectEvent& queued) override;

private:
    std::int8_t m_data = 0;
};

} // namespace qz::engine::instance
