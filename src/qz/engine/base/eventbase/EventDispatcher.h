#pragma once

#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::base::treebase {
class IObjectTreeNode;
}

namespace qz::engine::base::eventbase {

class ObjectEvent;
class ObjectEventQueue;

/// The sender side of one event name, usually a member of the sending class: finds the
/// target class's listener of that name, caches it, and posts events to it. While the
/// targets' classes agree a send costs one index check; another class costs one lookup by
/// name.
///
/// Every sender passes ownership of the event: an event that cannot be posted (no listener,
/// or refused by the queue) is deleted, and the sender never touches it again.
class EventDispatcher
{
public:
    /// The marker for a missing listener: index -1, no flags, creates dummy events and
    /// handles nothing. One instance for the run.
    class DummyObjectEventListener : public ObjectEventListener
    {
    public:
        DummyObjectEventListener();
        ObjectEvent* createEvent() const override;
        void handleEvent(treebase::IObjectTreeNode* node, ObjectEvent* event) const override;
    };

    /// name is interned.
    explicit EventDispatcher(const char* name);
    explicit EventDispatcher(const qz::string::DynamicString& name);
    virtual ~EventDispatcher();

    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// The shared dummy listener, made on first use and deleted at exit.
    static ObjectEventListener* getDummyObjectEventListener();

    /// Whether the node's class has a listener of the dispatcher's name; the result is
    /// cached either way. A null node answers from the cache.
    bool resolveListener(const treebase::IObjectTreeNode* node);
    void resetListener();

    /// Send mode 0 with the delay in milliseconds.
    bool sendEvent(ObjectEventQueue& queue, treebase::IObjectTreeNode* node, ObjectEvent* event,
                   std::int32_t delayMs);
    bool sendEventWithMode(ObjectEventQueue& queue, treebase::IObjectTreeNode* node, ObjectEvent* event,
                           std::int32_t sendMode);
    bool sendEventWithMode(ObjectEventQueue& queue, treebase::IObjectTreeNode* node, ObjectEvent* event,
                           std::int32_t sendMode, std::int32_t delayMs);
    /// Send mode 1 (every peer), no delay.
    bool sendEventToAll(ObjectEventQueue& queue, treebase::IObjectTreeNode* node, ObjectEvent* event);
    /// Send mode 2 (the target's master).
    bool sendEventToMaster(ObjectEventQueue& queue, treebase::IObjectTreeNode* node, ObjectEvent* event,
                           std::int32_t delayMs);

    const ObjectEventListener* getCachedListener() const { return m_listener; }
    const qz::string::DynamicString& getName() const { return m_name; }

private:
    ObjectEventListener* m_listener;
    qz::string::DynamicString m_name;
};

} // namespace qz::engine::base::eventbase
