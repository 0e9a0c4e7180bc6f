// The face of an event queue in Lua: the class "ObjectEventQueue" with its six send
// functions, and the queue's path that builds events from Lua tables.

#include "qz/engine/base/eventbase/ObjectEvent.h"

#include "qz/lang/FloatToInt.h"
#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/LuaWrapper.h"
#include "qz/script/ScriptClass.h"
#include "qz/script/ScriptObject.h"

#include <lua.hpp>

namespace qz::engine::base::eventbase {

namespace {

void destroyQueue(void* queue)
{
    delete static_cast<ObjectEventQueue*>(queue);
}

/// What distinguishes the six send functions; the bytes of upvalue 1 of each closure.
struct LuaSendFunction
{
    const char* name;
    std::int32_t sendMode;
    bool withDelay;
};

constexpr LuaSendFunction SEND_FUNCTIONS[] = {
        {"sendEvent", ObjectEventQueue::SEND_LOCAL, false},
        {"sendEventWithDelay", ObjectEventQueue::SEND_LOCAL, true},
        {"sendEventToAll", ObjectEventQueue::SEND_TO_ALL, false},
        {"sendEventToAllWithDelay", ObjectEventQueue::SEND_TO_ALL, true},
        {"sendEventToMaster", ObjectEventQueue::SEND_TO_MASTER, false},
        {"sendEventToMasterWithDelay", ObjectEventQueue::SEND_TO_MASTER, true},
};

/// queue:send...([delay,] target, listenerIndex, table). Checks as every bound method: the
/// count first, then each argument, the queue last.
int luaSend(lua_State* L)
{
    const qz::script::detail::MethodFrame frame =
            qz::script::detail::luaMethodFrame(L, 0u, ObjectEventQueue::getScriptClass());
    const auto function = qz::script::detail::copyFunction<LuaSendFunction>(frame.function);
    const int expected = function.withDelay ? 4 : 3;
    const int received = frame.argumentCount - 1;
    if (received != expected)
        return qz::script::raiseArgumentCountError(L, expected, received);

    int index = 2;
    std::int32_t delayMs = 0;
    if (function.withDelay)
    {
        float delay = 0.0f;
        if (lua_type(L, index) != LUA_TNUMBER || !qz::script::luaToFloat(L, index, delay))
            return qz::script::raiseArgumentTypeError(L, index - 1, index);
        delayMs = qz::lang::truncateToInt32(delay);
        ++index;
    }
    handle::UH target;
    if (!qz::script::readUH(L, index, target))
        return qz::script::raiseArgumentTypeError(L, index - 1, index);
    ++index;
    std::int32_t listenerIndex = 0;
    if (lua_type(L, index) != LUA_TNUMBER || !qz::script::luaToInt(L, index, listenerIndex))
        return qz::script::raiseArgumentTypeError(L, index - 1, index);
    ++index;
    if (!lua_istable(L, index))
        return qz::script::raiseArgumentTypeError(L, index - 1, index);
    if (frame.object == nullptr)
        return qz::script::raiseInvalidObjectError(L);

    auto* queue = static_cast<ObjectEventQueue*>(frame.object);
    {
        qz::script::ScriptObject table;
        table.setFromIndex(L, index);
        queue->sendSyncedLuaEventWithDelay(function.sendMode, delayMs, target, listenerIndex, table);
    }
    return 0;
}

} // namespace

void ObjectEventQueue::sendSyncedLuaEventWithDelay(std::int32_t sendMode, std::int32_t delayMs, handle::UH target,
                                                   std::int32_t listenerIndex, const qz::script::ScriptObject& table)
{
    bool delayGiven = false;
    if (!beginPost(delayMs, delayGiven, target))
        return;
    treebase::IObjectTreeNode* node = nullptr;
    ObjectEventListener* listener = nullptr;
    if (!getEventListener(target, listenerIndex, node, listener))
        return;
    // Lua listeners make no events: scripts cannot send to them this way.
    ObjectEvent* event = listener->createEvent();
    if (event == nullptr)
        return;
    event->readFromLua(table);
    const double dueTime = dueTimeOf(delayMs, delayGiven && event->isDelayRelativeToLateness());
    addEventToQueueImpl(sendMode, target, listenerIndex, event, dueTime);
}

qz::script::ScriptClass& ObjectEventQueue::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "ObjectEventQueue", nullptr, &destroyQueue);
    return scriptClass;
}

void ObjectEventQueue::registerToLua(qz::script::LuaState* state, const char* globalName)
{
    lua_State* L = state != nullptr ? state->getLuaState() : nullptr;
    if (L == nullptr || globalName == nullptr)
        return;
    qz::script::ScriptClass& scriptClass = getScriptClass();
    if (!scriptClass.isRegisteredIn(L))
    {
        scriptClass.registerToLua(L);
        for (const LuaSendFunction& function : SEND_FUNCTIONS)
            qz::script::registerClassFunction(L, function.name, &function, sizeof function, &luaSend, scriptClass);
    }
    // The engine keeps the queue: a plain reference, never collected by Lua.
    scriptClass.pushBoundObject(L, this, 0);
    lua_pushvalue(L, -1);
    lua_setglobal(L, globalName);
    m_luaGlobals.push_back(LuaGlobal{state, globalName, luaL_ref(L, LUA_REGISTRYINDEX)});
    if (m_luaStateWatch.get() == nullptr)
    {
        m_luaStateWatch = qz::script::LuaState::destroyedSignal.connect([this](qz::script::LuaState* closing) {
            std::erase_if(m_luaGlobals, [closing](const LuaGlobal& global) { return global.state == closing; });
        });
    }
}

void ObjectEventQueue::unregisterFromLua()
{
    for (const LuaGlobal& global : m_luaGlobals)
    {
        lua_State* L = global.state->getLuaState();
        lua_rawgeti(L, LUA_REGISTRYINDEX, global.reference);
        if (qz::script::BoundObject* bound = qz::script::toBoundObject(L, -1))
            bound->object = nullptr;
        // The global goes only while it still names this queue's value.
        lua_getglobal(L, global.name.c_str());
        const bool stillNamed = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
        if (stillNamed)
        {
            lua_pushnil(L);
            lua_setglobal(L, global.name.c_str());
        }
        luaL_unref(L, LUA_REGISTRYINDEX, global.reference);
    }
    m_luaGlobals.clear();
    m_luaStateWatch.reset();
}

} // namespace qz::engine::base::eventbase
