#include "EventTestDoubles.h"

#include "qz/script/LuaTestSupport.h"

#include "qz/engine/base/objectbase/ReflectTestClasses.h"

#include "qz/engine/base/eventbase/ListenerRegistration.h"
#include "qz/engine/base/eventbase/LuaObjectEventListener.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/script/LuaArguments.h"

#include <lua.hpp>

#include <algorithm>

namespace qz::engine::base::eventbase::test {

template <typename Base, std::uint32_t ClassId, ObjectEventPauseBehaviour Pause>
void ValueEvent<Base, ClassId, Pause>::readFromLua(const qz::script::ScriptObject& table)
{
    lua_State* L = table.getState();
    if (L == nullptr)
        return;
    table.getField("value").push(L);
    qz::script::luaToInt(L, -1, value);
    lua_pop(L, 1);
}

template <typename Base, std::uint32_t ClassId, ObjectEventPauseBehaviour Pause>
void ValueEvent<Base, ClassId, Pause>::pushToLua(qz::script::ScriptObject& table) const
{
    lua_State* L = table.getState();
    if (L == nullptr)
        return;
    qz::script::pushValue(L, value);
    qz::script::ScriptObject number;
    number.setFromTop(L);
    table.setField("value", number);
}

template <typename Base, std::uint32_t ClassId, ObjectEventPauseBehaviour Pause>
void ValueEvent<Base, ClassId, Pause>::readFields(streambase::ObjectInputStream& stream)
{
    value = static_cast<std::int32_t>(stream.read32());
}

template <typename Base, std::uint32_t ClassId, ObjectEventPauseBehaviour Pause>
void ValueEvent<Base, ClassId, Pause>::writeFields(streambase::ObjectOutputStream& stream) const
{
    stream.write32(static_cast<std::uint32_t>(value));
}

template class ValueEvent<GameplayObjectEvent, PingEvent::CLASS_ID, ObjectEventPauseBehaviourFreeze>;
template class ValueEvent<GameplayObjectEvent, NoteEvent::CLASS_ID, ObjectEventPauseBehaviourFreeze>;
template class ValueEvent<UIObjectEvent, CursorEvent::CLASS_ID, ObjectEventPauseBehaviourRun>;
template class ValueEvent<UIToGameplayObjectEvent, MenuEvent::CLASS_ID, ObjectEventPauseBehaviourDiscard>;
template class ValueEvent<GameplayObjectEvent, UniqueEvent::CLASS_ID, ObjectEventPauseBehaviourFreezeUnique>;

QZ_REFLECT(EventTestNode, "EvTN", 3, "test.eventbase", "")
{
    r.listener("ping", &EventTestNode::onPing);
    r.listener("note", &EventTestNode::onNote, "NoSave");
    r.listener("cursor", &EventTestNode::onCursor);
    r.listener("menu", &EventTestNode::onMenu, "NoNetSync");
    r.listener("unique", &EventTestNode::onUnique);
    r.callable("syncAdd", &EventTestNode::syncAdd, "(int amount , const FunctionInfo &funcInfo)");
}

QZ_REFLECT(OtherEventTestNode, "EvTO", 3, "test.eventbase", "")
{
    r.listener("menu", &OtherEventTestNode::onMenu);
    r.listener("ping", &OtherEventTestNode::onPing);
    r.listener("other", &OtherEventTestNode::onPing);
    r.listener("another", &OtherEventTestNode::onPing);
}

QZ_REFLECT(LuaEventTestNode, "EvTL", 3, "test.eventbase", "")
{
    r.addOwnEventListener([](std::int32_t index) -> ObjectEventListener* {
        return new LuaObjectEventListener<LuaEventTestNode>(index, "lua", qz::script::ScriptObject());
    });
    r.listener("ping", &LuaEventTestNode::onPing);
}

EventNodeBase::~EventNodeBase()
{
    while (!m_managers.empty())
        m_managers.back()->remove(*this);
}

FakeEventObjectManager::~FakeEventObjectManager()
{
    while (!m_nodes.empty())
        remove(*m_nodes.back());
}

handle::UH FakeEventObjectManager::add(EventNodeBase& node, std::uint32_t kind, std::uint32_t slot, const GUID& guid,
                                       std::uint32_t generation)
{
    const handle::UH uh((kind << handle::UH::KIND_SHIFT) | (generation << handle::UH::GENERATION_SHIFT) | slot);
    node.setUH(uh);
    node.storeGUID(guid, false);
    if (std::find(m_nodes.begin(), m_nodes.end(), &node) == m_nodes.end())
    {
        m_nodes.push_back(&node);
        node.m_managers.push_back(this);
    }
    return uh;
}

void FakeEventObjectManager::remove(const EventNodeBase& node)
{
    m_nodes.erase(std::remove(m_nodes.begin(), m_nodes.end(), &node), m_nodes.end());
    auto& managers = const_cast<EventNodeBase&>(node).m_managers;
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

objectbase::IObject* FakeEventObjectManager::getObjectByUH(handle::UH uh) const
{
    if (uh == handle::UH_NONE)
        return nullptr;
    for (EventNodeBase* node : m_nodes)
        if (node->getUnifiedHandle() == uh)
            return node;
    return nullptr;
}

objectbase::IObject* FakeEventObjectManager::findObjectByGUID(const GUID& guid)
{
    for (EventNodeBase* node : m_nodes)
        if (node->getGUID() == guid)
            return node;
    return nullptr;
}

handle::UH FakeEventObjectManager::getObjectUH(const objectbase::IObject& object)
{
    return dynamic_cast<const EventNodeBase&>(object).getUnifiedHandle();
}

GUID FakeEventObjectManager::getObjectGUID(const objectbase::IObject& object)
{
    return dynamic_cast<const EventNodeBase&>(object).getGUID();
}

GUID testGUID(std::uint32_t n)
{
    // A run-time GUID: the made marker in byte 10, the run-time origin in byte 13.
    return GUID::fromRawWords(n, 0, 0x00770000u, 0x00003300u);
}

qz::script::LuaState& registeredTestState()
{
    return objectbase::test::registeredState();
}

std::string runLua(lua_State* L, const char* code)
{
    const std::string error = qz::script::test::runChunk(L, code);
    const std::size_t position = error.find(": Function ");
    return position == std::string::npos ? error : error.substr(position + 2);
}

} // namespace qz::engine::base::eventbase::test
