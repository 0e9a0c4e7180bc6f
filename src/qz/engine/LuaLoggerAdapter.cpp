#include "qz/engine/LuaLoggerAdapter.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/sys/ILogger.h"

#include <lua.hpp>

namespace qz::engine {

namespace {

/// The logger's listener threshold: errors (1), warnings (2) and infos (3).
constexpr int LISTENER_LEVEL = 3;

} // namespace

LuaLoggerAdapter::LuaLoggerAdapter(qz::engine::base::EnvHolderBase* environment, qz::sys::ILogger* logger,
                                   qz::script::LuaState* luaState)
    : ChildlessTreeNode(environment, luaState), m_logger(logger)
{
    if (m_logger != nullptr)
    {
        m_logger->setListener(this);
        m_logger->setListenerLogLevel(LISTENER_LEVEL);
    }
}

LuaLoggerAdapter::~LuaLoggerAdapter()
{
    // The logger must not call a listener that is gone.
    if (m_logger != nullptr)
        m_logger->setListener(nullptr);
}

void LuaLoggerAdapter::addLoggerListener(const qz::script::ScriptObject& function)
{
    if (function.getType() == LUA_TNIL)
        return;
    for (Listener& listener : m_listeners)
    {
        if (listener.function.equals(function))
        {
            ++listener.count;
            return;
        }
    }
    m_listeners.pushBack(Listener{function, 1});
}

void LuaLoggerAdapter::removeLoggerListener(const qz::script::ScriptObject& function)
{
    if (function.getType() == LUA_TNIL)
        return;
    for (std::uint32_t i = 0; i < m_listeners.size(); ++i)
    {
        if (!m_listeners[i].function.equals(function))
            continue;
        if (--m_listeners[i].count <= 0)
            m_listeners.erase(m_listeners.begin() + i);
        return;
    }
}

void LuaLoggerAdapter::onLogMessage(const char* text, int level)
{
    // The count is read again on every step: a listener may add or remove listeners.
    for (std::uint32_t i = 0; i < m_listeners.size(); ++i)
    {
        callProtected(m_listeners[i].function, [&](lua_State* L) {
            lua_pushstring(L, text != nullptr ? text : "");
            lua_pushnumber(L, level);
            return 2;
        });
    }
    if (m_chained != nullptr)
        m_chained->onLogMessage(text, level);
}

QZ_REFLECT(LuaLoggerAdapter, "LLgA", 2, "engine", "")
{
    using A = LuaLoggerAdapter;
    for (const char* name : {"error", "warning", "info", "debug"})
        r.function(name, &A::dropText);
    r.function("addLoggerListener", &A::addLoggerListener);
    r.function("removeLoggerListener", &A::removeLoggerListener);
}

} // namespace qz::engine
