#include "qz/engine/LuaTimer.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/script/LuaState.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdint>

namespace qz::engine {

namespace {

int pushNoArguments(lua_State* /*L*/)
{
    return 0;
}

} // namespace

LuaTimer::LuaTimer(qz::engine::base::EnvHolderBase* environment, qz::sys::ILogger* logger,
                   qz::script::LuaState* luaState)
    : ChildlessTreeNode(environment, luaState), m_logger(logger)
{
}

LuaTimer::~LuaTimer() = default;

void LuaTimer::addTimerListener(const qz::script::ScriptObject& function, std::int32_t intervalMilliseconds)
{
    m_listeners.pushBack(Listener{function, intervalMilliseconds, 0});
}

void LuaTimer::removeTimerListener(const qz::script::ScriptObject& function)
{
    for (std::uint32_t i = 0; i < m_listeners.size(); ++i)
    {
        if (m_listeners[i].function.equals(function))
        {
            m_listeners.erase(m_listeners.begin() + i);
            return;
        }
    }
}

void LuaTimer::update(std::int32_t elapsedMilliseconds)
{
    // The count is read again on every step: listeners may add or remove entries, and an
    // entry added during the walk fires in the same walk.
    for (std::uint32_t i = 0; i < m_listeners.size(); ++i)
    {
        Listener& entry = m_listeners[i];
        // In 64 bits, so that a huge step cannot overflow the countdown past its firing.
        const std::int64_t remaining = static_cast<std::int64_t>(entry.remaining) - elapsedMilliseconds;
        if (remaining > 0)
        {
            entry.remaining = static_cast<std::int32_t>(std::min<std::int64_t>(remaining, INT32_MAX));
            continue;
        }
        entry.remaining = entry.interval;
        callProtected(entry.function, &pushNoArguments);
    }
    lua_State* L = m_luaState != nullptr ? m_luaState->getLuaState() : nullptr;
    if (L == nullptr)
        return;
    const int top = lua_gettop(L);
    lua_pushcfunction(L, &qz::script::LuaState::luaErrorHandler);
    lua_getglobal(L, "global_update_hack");
    if (lua_isfunction(L, -1))
        lua_pcall(L, 0, 0, top + 1);
    lua_settop(L, top);
}

QZ_REFLECT(LuaTimer, "LTim", 2, "engine", "")
{
    r.function("addTimerListener", &LuaTimer::addTimerListener);
    r.function("removeTimerListener", &LuaTimer::removeTimerListener);
}

} // namespace qz::engine
