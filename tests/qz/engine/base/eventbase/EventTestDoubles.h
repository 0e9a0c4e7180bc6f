#pragma once

#include "qz/sys/RecordingLogger.h"

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/PropertyDataBlock.h"
#include "qz/engine/base/eventbase/GameplayObjectEvent.h"
#include "qz/engine/base/eventbase/IEventQueueObjectManager.h"
#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/engine/base/eventbase/QueuedItem.h"
#include "qz/engine/base/eventbase/UIObjectEvent.h"
#include "qz/engine/base/eventbase/UIToGameplayObjectEvent.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/FunctionInfo.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/streambase/IStreamObjectManager.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"
#include "qz/script/ScriptObject.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qz::script {
class LuaState;
}

namespace qz::engine::base::eventbase::test {

/// An event with one int field, "value", on any of the standard bases. In a stream it is
/// its class id and the value.
template <typename Base, std::uint32_t ClassId, ObjectEventPauseBehaviour Pause>
class ValueEvent : public Base
{
public:
    static constexpr std::uint32_t CLASS_ID = ClassId;

    ValueEvent() { ++alive(); }
    explicit ValueEvent(std::int32_t v) : value(v) { ++alive(); }
    ~ValueEvent() override { --alive(); }

    void readFromLua(const qz::script::ScriptObject& table) override;
    const char* getEventName() const override { return "ValueEvent"; }
    std::uint32_t getClassId() const override { return ClassId; }
    void pushToLua(qz::script::ScriptObject& table) const override;
    void readFields(streambase::ObjectInputStream& stream) override;
    void writeFields(streambase::ObjectOutputStream& stream) const override;
    ObjectEventPauseBehaviour getPauseBehaviour() const override { return Pause; }

    /// Events of this class not yet deleted.
    static int& alive()
    {
        static int count = 0;
        return count;
    }

    std::int32_t value = 0;
};

using PingEvent = ValueEvent<GameplayObjectEvent, 0x676E6950u, ObjectEventPauseBehaviourFreeze>;           // 'Ping'
using NoteEvent = ValueEvent<GameplayObjectEvent, 0x65746F4Eu, ObjectEventPauseBehaviourFreeze>;           // 'Note'
using CursorEvent = ValueEvent<UIObjectEvent, 0x73727543u, ObjectEventPauseBehaviourRun>;                 // 'Curs'
using MenuEvent = ValueEvent<UIToGameplayObjectEvent, 0x756E654Du, ObjectEventPauseBehaviourDiscard>;     // 'Menu'
using UniqueEvent = ValueEvent<GameplayObjectEvent, 0x71696E55u, ObjectEventPauseBehaviourFreezeUnique>;  // 'Uniq'
/// Unlike the others, its delay counts from the clock even during a late delivery.
class PromptEvent : public PingEvent
{
public:
    using PingEvent::PingEvent;
    bool isDelayRelativeToLateness() const override { return false; }
};

/// What a test node received: the listener's name, the event's value and the queue clock.
struct Delivery
{
    std::string listener;
    std::int32_t value;
    double clock;
};

/// A tree node for event tests: identity as the object manager stores it, listeners from
/// its class record (by index and by name), a pending-event list, and a record of every
/// delivery. For Lua listeners it answers a Lua state and a Lua value set by the test.
class FakeEventObjectManager;

class EventNodeBase : public treebase::IEditableObjectTreeNode
{
public:
    /// Leaves every manager that still lists it, as a deleted node leaves its manager, so
    /// queues cleared after a test's own nodes are gone never reach them.
    ~EventNodeBase() override;

    errortag::ErrorTagger* getErrorTagger() const override { return nullptr; }
    void reservedHook() override {}

    handle::UH getUnifiedHandle() const override { return m_uh; }
    const qz::string::DynamicString& getClassName() const override { return getObjectClass()->getName(); }
    treebase::IObjectTreeNode* getParent() const override { return nullptr; }
    bool addChild(treebase::IObjectTreeNode*) override { return false; }
    bool removeChild(treebase::IObjectTreeNode*) override { return false; }
    qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> getChildIterator() const override { return {}; }
    qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> getChildIterator() override { return {}; }
    std::int32_t getNumChildren() const override { return 0; }
    std::int32_t getNumProperties() const override { return 0; }
    const PropertyList& getProperties() const override { return getObjectClass()->getProperties(); }
    ObjectProperty* getProperty(std::int32_t) const override { return nullptr; }
    ObjectProperty* findPropertyByName(const qz::string::DynamicString&) const override { return nullptr; }

    std::int32_t getNumEventListeners() const override { return getObjectClass()->getEventListenerCount(); }
    const EventListenerList& getEventListeners() const override { return getObjectClass()->getEventListeners(); }
    ObjectEventListener* getEventListener(std::int32_t index) const override
    {
        return getObjectClass()->getEventListener(index);
    }
    ObjectEventListener* findEventListenerByName(const qz::string::DynamicString& name) const override
    {
        for (ObjectEventListener* listener : getObjectClass()->getEventListeners())
            if (listener->getName() == name)
                return listener;
        return nullptr;
    }

    void onPropertyChanged(std::int32_t) override {}
    const PropertyDataBlock& getPropertyData() const override { return m_propertyData; }
    PropertyDataBlock& getPropertyData() override { return m_propertyData; }
    QueuedItem* getPendingEventList() const override { return m_pending; }
    void setPendingEventList(QueuedItem* head) override { m_pending = head; }

    void setGUID(const GUID& guid) override { m_guid = guid; }
    const GUID& getGUID() const override { return m_guid; }
    bool hasName() const override { return false; }
    void setNameProperty(const qz::string::DynamicString&) override {}
    const qz::string::DynamicString& getName() const override { return m_name; }
    qz::string::TemporaryHeapString getDescription() const override { return qz::string::TemporaryHeapString(""); }
    void setUH(handle::UH uh) override { m_uh = uh; }
    void storeGUID(const GUID& guid, bool) override { m_guid = guid; }
    void storeName(const qz::string::DynamicString&) override {}

    // What the Lua listeners ask of a node.
    qz::script::LuaState* getLuaState() const { return luaState; }
    const qz::script::ScriptObject& getScriptObject(lua_State*) { return luaValue; }

    /// The number of items in the pending list.
    int pendingCount() const
    {
        int count = 0;
        for (const QueuedItem* item = m_pending; item != nullptr; item = item->next)
            ++count;
        return count;
    }

    std::vector<Delivery> deliveries;
    /// The clock the handlers record; set by the test.
    const double* clock = nullptr;
    qz::script::LuaState* luaState = nullptr;
    qz::script::ScriptObject luaValue;
    /// Run after each recorded delivery, for tests of posting and cancelling from handlers.
    std::function<void(const Delivery&)> afterDelivery;

protected:
    void record(const char* listener, std::int32_t value)
    {
        deliveries.push_back({listener, value, clock != nullptr ? *clock : 0.0});
        if (afterDelivery)
            afterDelivery(deliveries.back());
    }

private:
    friend class FakeEventObjectManager;

    std::vector<FakeEventObjectManager*> m_managers;
    handle::UH m_uh;
    GUID m_guid;
    qz::string::DynamicString m_name;
    PropertyDataBlock m_propertyData;
    QueuedItem* m_pending = nullptr;
};

/// Listeners: 0 "ping", 1 "note" (NoSave), 2 "cursor", 3 "menu", 4 "unique"; a callable
/// "syncAdd".
class EventTestNode : public EventNodeBase
{
    QZ_OBJECT(EventTestNode, treebase::IEditableObjectTreeNode)
public:
    void onPing(PingEvent* event) { record("ping", event->value); }
    void onNote(NoteEvent* event) { record("note", event->value); }
    void onCursor(CursorEvent* event) { record("cursor", event->value); }
    void onMenu(MenuEvent* event) { record("menu", event->value); }
    void onUnique(UniqueEvent* event) { record("unique", event->value); }
    void syncAdd(std::int32_t amount, const objectbase::FunctionInfo& info)
    {
        total += amount;
        lastSender = info.sender;
    }

    std::int32_t total = 0;
    std::int32_t lastSender = 0;
};

/// Listeners: 0 "menu", 1 "ping", 2 "other", 3 "another": the same names as EventTestNode
/// at other indices, and no "cursor".
class OtherEventTestNode : public EventNodeBase
{
    QZ_OBJECT(OtherEventTestNode, treebase::IEditableObjectTreeNode)
public:
    void onMenu(MenuEvent* event) { record("menu", event->value); }
    void onPing(PingEvent* event) { record("ping", event->value); }
};

/// Listeners: 0 "lua", a Lua listener; 1 "ping".
class LuaEventTestNode : public EventNodeBase
{
    QZ_OBJECT(LuaEventTestNode, treebase::IEditableObjectTreeNode)
public:
    void onPing(PingEvent* event) { record("ping", event->value); }
};

/// The object manager of one context as the queue sees it: nodes by handle, levels from the
/// handle kind, GUID lookups for streams, and a recording log.
class FakeEventObjectManager : public IEventQueueObjectManager, public streambase::IStreamObjectManager
{
public:
    explicit FakeEventObjectManager(int level) : m_level(level) {}
    ~FakeEventObjectManager() override;
    FakeEventObjectManager(const FakeEventObjectManager&) = delete;
    FakeEventObjectManager& operator=(const FakeEventObjectManager&) = delete;

    /// Gives the node the handle (kind, slot, generation) and the GUID and registers it.
    handle::UH add(EventNodeBase& node, std::uint32_t kind, std::uint32_t slot, const GUID& guid,
                   std::uint32_t generation = 1);
    void remove(const EventNodeBase& node);

    objectbase::IObject* getObjectByUH(handle::UH uh) const override;
    int getLevelOfUH(handle::UH uh) const override
    {
        return handle::DEFAULT_LEVEL_OF_KIND[handle::getKind(uh)];
    }
    int getLevel() const override { return m_level; }
    streambase::IStreamObjectManager* getStreamObjectManager() override { return this; }
    qz::sys::ILogger* getLogger() const override { return &logger; }

    objectbase::IObject* findObjectByGUID(const GUID& guid) override;
    streambase::IStreamObjectManager* getParentManager() override { return nullptr; }
    objectbase::IObject* findObjectByUH(handle::UH uh) override { return getObjectByUH(uh); }
    handle::UH getObjectUH(const objectbase::IObject& object) override;
    GUID getObjectGUID(const objectbase::IObject& object) override;
    streambase::IStreamObjectManager* getOwnedObjectManager(const objectbase::IObject&) override { return nullptr; }

    mutable qz::sys::test::RecordingLogger logger;

private:
    int m_level;
    std::vector<EventNodeBase*> m_nodes;
};

/// A run-time GUID with the number n.
GUID testGUID(std::uint32_t n);

/// The process's registered test state (every reflected class registered into it).
qz::script::LuaState& registeredTestState();

/// Runs a chunk in protected mode; the error text from "Function " on (without the
/// position Lua puts in front), the whole text for other errors, "" on success. The stack
/// is left as it was.
std::string runLua(lua_State* L, const char* code);

} // namespace qz::engine::base::eventbase::test
