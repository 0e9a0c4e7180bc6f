#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/eventbase/CallOptions.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/lang/SharedPointer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qz::script {
class LuaState;
class ScriptClass;
class ScriptObject;
} // namespace qz::script

namespace qz::util {
class BindImplBase;
}

namespace qz::engine::base {
struct EnvTable;
}

namespace qz::engine::base::objectbase {
class IObject;
struct ClassFunction;
struct FunctionInfo;
} // namespace qz::engine::base::objectbase

namespace qz::engine::base::streambase {
class ObjectInputStream;
class ObjectOutputStream;
} // namespace qz::engine::base::streambase

namespace qz::engine::base::treebase {
class IObjectTreeNode;
class IEditableObjectTreeNode;
} // namespace qz::engine::base::treebase

namespace qz::engine::base::eventbase {

class IEventQueueObjectManager;
class IObjectEventSyncer;
class ObjectEvent;
class ObjectEventListener;
struct QueuedItem;

/// Everything one context (global, state or scene) has scheduled for later: events posted
/// to tree nodes and recorded member-function calls, each due at a time on the queue's own
/// clock. Once a frame the owner advances the clock and the queue delivers every due item in
/// order of due time (items due within 0.5 ms of each other in posting order) to a target
/// that still exists and still has the GUID it had when the item was queued. Every delivery
/// and call passes the syncer first.
///
/// Main thread only. Deliveries may post, cancel and clear re-entrantly.
class ObjectEventQueue
{
public:
    /// Send modes of events.
    static constexpr std::int32_t SEND_LOCAL = 0;
    static constexpr std::int32_t SEND_TO_ALL = 1;
    static constexpr std::int32_t SEND_TO_MASTER = 2;
    /// The largest saved event record a reader takes.
    static constexpr std::uint32_t MAX_SAVED_EVENT_SIZE = 1023;

    /// environment is kept for the owner; objectManager resolves targets and must outlive
    /// the queue.
    ObjectEventQueue(EnvTable* environment, IEventQueueObjectManager* objectManager);
    ~ObjectEventQueue();

    ObjectEventQueue(const ObjectEventQueue&) = delete;
    ObjectEventQueue& operator=(const ObjectEventQueue&) = delete;

    /// Posts an event due delayMs from now (at least 1 ms). The queue owns the event from
    /// here on: a refused one is deleted and the result is false.
    bool addEventToQueue(std::int32_t sendMode, std::int32_t delayMs, handle::UH target, std::int32_t listenerIndex,
                         ObjectEvent* event);
    /// The script path: creates the target listener's event and fills it from the table.
    void sendSyncedLuaEventWithDelay(std::int32_t sendMode, std::int32_t delayMs, handle::UH target,
                                     std::int32_t listenerIndex, const qz::script::ScriptObject& table);
    /// Queues an event at the given due time, applying the pause rules; owns the event.
    bool addEventToQueueImpl(std::int32_t sendMode, handle::UH target, std::int32_t listenerIndex,
                             ObjectEvent* event, double dueTime);
    /// Whether the target lives at this queue's level or above it and exists.
    bool checkEventTargetUH(handle::UH target);
    /// The target node and its listener at the index; false when either is missing.
    bool getEventListener(handle::UH target, std::int32_t listenerIndex, treebase::IObjectTreeNode*& node,
                          ObjectEventListener*& listener) const;

    /// Advances the clock by the frame time and delivers what has come due.
    void update(float frameTime);
    void dispatchItem(QueuedItem* item);
    void dispatchEvent(const GUID& targetGUID, std::int32_t sendMode, handle::UH target, std::int32_t listenerIndex,
                       ObjectEvent* event);
    /// Makes a recorded call on the node, through the syncer when the options name peers.
    void processFunction(treebase::IObjectTreeNode* node, const CallOptions& options,
                         const objectbase::ClassFunction* function, const streambase::ObjectOutputStream* arguments);

    /// Opens the stream the caller writes a call's arguments into, in the function's
    /// argument order, before sendFunctionCall.
    streambase::ObjectOutputStream* beginFunctionCall();
    /// Closes the innermost argument stream and runs the call now (delay 0 or less) or
    /// queues it.
    void sendFunctionCall(const CallOptions& options, objectbase::IObject* instance,
                          const objectbase::ClassFunction* function);

    /// Marks this queue's items for the node (all of them for index -1, else the events for
    /// that listener) empty; the next update frees them. The number cancelled.
    std::int32_t cancelQueuedEvents(treebase::IObjectTreeNode* node, std::int32_t listenerIndex);
    /// Frees this queue's items for the node at once. The number freed.
    std::int32_t cancelAllQueuedEvents(treebase::IObjectTreeNode* node);
    /// Frees empty items and events that a pause discards.
    void discardPausedEvents();
    /// Frees every item.
    void clear();

    /// Takes the item out of its target's pending list, when the target still resolves.
    void unlinkFromTarget(QueuedItem* item);
    void rebuildHeapIfDirty();

    /// Null installs the dummy syncer.
    void setSyncer(IObjectEventSyncer* syncer);
    IObjectEventSyncer* getSyncer() const { return m_syncer; }
    /// The syncer's description of a call made here (copied into a static record).
    const objectbase::FunctionInfo& getSyncerIdentity();

    bool isPaused() const { return m_paused; }
    /// Entering the pause discards what a pause discards.
    void setPaused(bool paused);
    bool isEnabled() const { return m_enabled; }
    /// Stops all acceptance and delivery for good.
    void disable() { m_enabled = false; }

    double getClock() const { return m_clock; }
    /// While an item is being delivered: the clock minus its due time; else 0.
    double getLateness() const { return m_lateness; }
    std::uint32_t getItemCount() const { return m_items.size(); }
    const qz::container::Vector<QueuedItem*>& getItems() const { return m_items; }
    EnvTable* getEnvironment() const { return m_environment; }
    IEventQueueObjectManager* getObjectManager() const { return m_objectManager; }

    /// Appends the clock and the saveable events.
    void write(streambase::ObjectOutputStream& stream) const;
    /// Replaces the items by the saved events.
    void read(streambase::ObjectInputStream& stream);

    /// The script class "ObjectEventQueue", made on first use.
    static qz::script::ScriptClass& getScriptClass();
    /// Registers the class and its send functions in the state (once per state) and sets
    /// the global name to this queue. The destructor clears the global again and disarms
    /// its value, so that a copy a script kept reads as an object of invalid type.
    void registerToLua(qz::script::LuaState* state, const char* globalName);

private:
    /// Due-time order; due times within 0.5 ms go by sequence.
    static bool comesBefore(const QueuedItem* a, const QueuedItem* b);
    void siftUp(std::uint32_t index);
    void siftDown(std::uint32_t index);
    QueuedItem* popTop();

    /// The checks both posting paths start with: the queue accepts, the delay is raised to
    /// at least 1 ms (delayGiven false when it was), the target checks out.
    bool beginPost(std::int32_t& delayMs, bool& delayGiven, handle::UH target);
    /// Queues an event item for the node without further checks.
    void queueEvent(std::int32_t sendMode, treebase::IObjectTreeNode* node, handle::UH target,
                    std::int32_t listenerIndex, ObjectEvent* event, double dueTime, std::int32_t sequence);
    /// A new item for the node, appended, linked and placed in the heap.
    QueuedItem* allocateItem(std::int32_t kind, double dueTime, std::int32_t sequence,
                             treebase::IEditableObjectTreeNode* node, handle::UH target);
    void linkToTarget(QueuedItem* item);
    /// Unlinks, deletes the payload and frees the item (not taking it out of the array).
    void freeItem(QueuedItem* item);
    static void deletePayload(QueuedItem* item);
    /// Removes the item at the index from the array, keeping the order of the rest.
    void removeAt(std::uint32_t index);
    treebase::IObjectTreeNode* resolveNode(handle::UH target) const;
    std::int32_t nextSequence();
    /// The due time of a delay in milliseconds counted from the clock, less the lateness
    /// when asked for.
    double dueTimeOf(std::int32_t delayMs, bool relativeToLateness) const;
    void updateNormal(float frameTime);
    void updatePaused(float frameTime);
    /// Delivers an item taken out of the array and frees it.
    void deliverAndFree(QueuedItem* item);

    /// Takes the item out of the node's pending list.
    static void unlinkFromNode(QueuedItem* item, treebase::IObjectTreeNode* node);
    void warning(const char* source, const char* text1, const char* text2 = nullptr, const char* text3 = nullptr,
                 const char* text4 = nullptr) const;

    EnvTable* m_environment;
    IEventQueueObjectManager* m_objectManager;
    double m_clock = 0.0;
    qz::container::Vector<QueuedItem*> m_items;
    bool m_enabled = true;
    bool m_paused = false;
    IObjectEventSyncer* m_syncer;
    double m_lateness = 0.0;
    std::int32_t m_pauseUpdateCount = 0;
    bool m_heapDirty = false;
    std::int32_t m_sequenceCounter = 0;
    /// Counts paused updates (never reset), for the items' pause stamps.
    std::uint32_t m_pauseWalk = 0;
    qz::container::Vector<streambase::ObjectOutputStream*> m_callStreams;

    /// A global that names this queue in a script state. The value is anchored in the
    /// state's registry under reference, so it can still be disarmed when the queue goes.
    struct LuaGlobal
    {
        qz::script::LuaState* state;
        std::string name;
        int reference;
    };
    /// Clears the globals and disarms their values.
    void unregisterFromLua();
    std::vector<LuaGlobal> m_luaGlobals;
    /// Forgets the globals of a state that is destroyed before the queue.
    qz::lang::SharedPointer<qz::util::BindImplBase> m_luaStateWatch;
};

} // namespace qz::engine::base::eventbase
