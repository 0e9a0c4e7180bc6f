#pragma once

#include <cstdint>

namespace qz::script {
class ScriptObject;
}

namespace qz::engine::base::streambase {
class ObjectInputStream;
class ObjectOutputStream;
} // namespace qz::engine::base::streambase

namespace qz::engine::base::eventbase {

/// What a paused event queue does with an event.
enum ObjectEventPauseBehaviour : std::int32_t
{
    /// Dispatched when due, as if the queue were not paused.
    ObjectEventPauseBehaviourRun = 0,
    /// Kept; its remaining delay does not run down.
    ObjectEventPauseBehaviourFreeze = 1,
    /// Dropped when the pause begins; refused while paused.
    ObjectEventPauseBehaviourDiscard = 2,
    /// As Freeze, and refused while paused when an event of the same class id is queued.
    ObjectEventPauseBehaviourFreezeUnique = 3,
};

/// The base of every event posted to a tree node. An event is a small heap object owned by
/// the queue from posting until it is delivered, cancelled or refused.
///
/// In an object stream an event is its class id followed by its fields, or its fields alone
/// in a stream whose purpose value is 3; the standard bases write and read that form, and
/// event classes only add readFields and writeFields.
class ObjectEvent
{
public:
    /// Purpose value of streams whose events are written without their class id.
    static constexpr std::int32_t PURPOSE_WITHOUT_CLASS_ID = 3;

    ObjectEvent() = default;
    ObjectEvent(const ObjectEvent&) = default;
    ObjectEvent& operator=(const ObjectEvent&) = default;
    virtual ~ObjectEvent() = default;

    virtual void readFromStream(streambase::ObjectInputStream& stream) = 0;
    /// Reads the event's fields from a Lua table.
    virtual void readFromLua(const qz::script::ScriptObject& table) = 0;
    /// The event class's name.
    virtual const char* getEventName() const = 0;
    /// The event class's four-character id.
    virtual std::uint32_t getClassId() const = 0;
    /// Stores the event's fields into a Lua table; an event that keeps its fields in a table
    /// of its own may make the reference name that table instead.
    virtual void pushToLua(qz::script::ScriptObject& table) const = 0;
    virtual void writeToStream(streambase::ObjectOutputStream& stream) const = 0;
    /// The class's own fields, behind the class id.
    virtual void readFields(streambase::ObjectInputStream& stream);
    virtual void writeFields(streambase::ObjectOutputStream& stream) const;
    virtual ObjectEventPauseBehaviour getPauseBehaviour() const = 0;
    /// True: the queue neither saves nor restores the event.
    virtual bool isTransient() const { return false; }
    /// Whether a delay given while another item is being delivered counts from that item's
    /// due time rather than from the clock.
    virtual bool isDelayRelativeToLateness() const { return true; }
    /// Network hints read by the network synchroniser: whether the event may be merged
    /// into a queued one, and whether it may replace it.
    virtual bool isMergeable() const { return false; }
    virtual bool isMergeableWithQueued() const { return false; }
    /// Merges this event into a queued event of the same class; nothing here.
    virtual void mergeInto(ObjectEvent& queued);

    /// The sender's client index on events received over the network, else -1.
    std::int32_t getClientIndex() const { return m_clientIndex; }
    void setClientIndex(std::int32_t clientIndex) { m_clientIndex = clientIndex; }
    std::uint32_t getEventFlags() const { return m_eventFlags; }
    void setEventFlags(std::uint32_t flags) { m_eventFlags = flags; }

protected:
    /// The standard stream form: the class id unless the purpose is 3, then writeFields.
    void writeStandardForm(streambase::ObjectOutputStream& stream) const;
    /// The standard stream form: skips the class id (not compared) unless the purpose is 3,
    /// then readFields.
    void readStandardForm(streambase::ObjectInputStream& stream);

private:
    std::int32_t m_clientIndex = -1;
    std::uint32_t m_eventFlags = 0;
};

} // namespace qz::engine::base::eventbase
