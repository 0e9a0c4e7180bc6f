#pragma once

#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::base::treebase {
class IObjectTreeNode;
}

namespace qz::engine::base::eventbase {

class ObjectEvent;

/// The listener flag words; each word's bit is 1 shifted by its position in the flag table.
enum ObjectEventListenerFlag : std::uint32_t
{
    /// Set on every listener implemented in Lua.
    LISTENER_LUA = 0x01,
    /// The network synchroniser never sends the event to peers.
    LISTENER_NO_NET_SYNC = 0x02,
    /// The queue's save and restore skip events for this listener.
    LISTENER_NO_SAVE = 0x04,
    LISTENER_NET_SYNC_ALWAYS = 0x08,
    LISTENER_NET_SYNC_UNRELIABLE = 0x10,
};

/// One entry of a class's listener table: the event name it answers to and the position
/// through which queued events reach it. Events travel by that index, never by pointer to
/// a handler, so a queued event whose target has gone is dropped cleanly.
class ObjectEventListener
{
public:
    /// flagText ("NoSave|NoNetSync") is kept by pointer, not copied; the name is interned
    /// permanently, as listeners live as long as their class.
    ObjectEventListener(std::int32_t index, const char* name, const char* flagText);
    virtual ~ObjectEventListener();

    ObjectEventListener(const ObjectEventListener&) = delete;
    ObjectEventListener& operator=(const ObjectEventListener&) = delete;

    /// A new default-constructed event of the listener's event class, owned by the caller;
    /// null when the listener cannot make one.
    virtual ObjectEvent* createEvent() const = 0;
    /// Delivers the event to the node; the handler must not keep it.
    virtual void handleEvent(treebase::IObjectTreeNode* node, ObjectEvent* event) const = 0;

    /// Recomputes the flag word from the flag text.
    void parseFlags();
    /// The flag word of a text of '|'-separated flag words; words that are none of the five
    /// (blanks included) are ignored.
    static std::uint32_t parseFlagText(const char* flagText);

    /// Position in the class's listener table; -1 only for the dispatcher's dummy listener.
    std::int32_t getIndex() const { return m_index; }
    const qz::string::DynamicString& getName() const { return m_name; }
    std::uint32_t getFlags() const { return m_flags; }
    bool hasFlag(ObjectEventListenerFlag flag) const { return (m_flags & flag) != 0; }
    const char* getFlagText() const { return m_flagText; }

protected:
    void addFlags(std::uint32_t flags) { m_flags |= flags; }

private:
    std::int32_t m_index;
    qz::string::DynamicString m_name;
    std::uint32_t m_flags = 0;
    const char* m_flagText;
};

} // namespace qz::engine::base::eventbase
