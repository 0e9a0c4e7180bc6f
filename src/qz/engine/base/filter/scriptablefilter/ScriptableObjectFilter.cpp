#include "qz/engine/base/filter/scriptablefilter/ScriptableObjectFilter.h"

#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/ScriptLog.h"
#include "qz/sys/thread/CriticalSectionLock.h"

#include <lua.hpp>

#include <cstring>

namespace qz::engine::base::filter::scriptablefilter {

namespace {

constexpr const char* CONSTRUCTOR_SOURCE =
    "qz::engine::base::filter::scriptablefilter::ScriptableObjectFilter::ScriptableObjectFilter";
constexpr const char* TEST_SOURCE =
    "qz::engine::base::filter::scriptablefilter::ScriptableObjectFilter::doesFilterAllow";

/// Pushes globals[a][b]... of the dotted name: nil when a step is not a table. Raw reads,
/// so that no metamethod can raise an error outside a protected call.
void pushDottedGlobal(lua_State* L, const char* name)
{
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    const char* part = name;
    for (;;)
    {
        if (!lua_istable(L, -1))
        {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        const char* dot = std::strchr(part, '.');
        const std::size_t length = dot != nullptr ? static_cast<std::size_t>(dot - part) : std::strlen(part);
        lua_pushlstring(L, part, length);
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (dot == nullptr)
            return;
        part = dot + 1;
    }
}

bool isFunction(lua_State* L, const char* name)
{
    pushDottedGlobal(L, name);
    const bool function = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return function;
}

} // namespace

ScriptableObjectFilter::ScriptableObjectFilter(std::int32_t number, qz::script::LuaState* state,
                                               const qz::string::DynamicString& scriptFileName,
                                               const qz::string::DynamicString& functionName)
    : m_number(number), m_state(state), m_scriptFileName(scriptFileName), m_functionName(functionName)
{
    if (m_state == nullptr || !m_state->doFile(m_scriptFileName.getChars()))
    {
        qz::script::ScriptLog::error(CONSTRUCTOR_SOURCE, "Failed to load the given filter script file.",
                                     m_scriptFileName.getChars());
        return;
    }
    if (!isFunction(m_state->getLuaState(), m_functionName.getChars()))
    {
        qz::script::ScriptLog::error(CONSTRUCTOR_SOURCE,
                                     "Failed to find the given filter function after loading the given filter "
                                     "script file.",
                                     m_scriptFileName.getChars(), m_functionName.getChars());
    }
}

bool ScriptableObjectFilter::callFunction(objectbase::IObject* object, bool& allowed) const
{
    handle::UH uh = handle::UH_NONE;
    if (auto* node = dynamic_cast<treebase::IObjectTreeNode*>(object))
        uh = node->getUnifiedHandle();

    qz::sys::thread::CriticalSectionLock lock(m_lock);
    if (m_state == nullptr)
        return false;
    lua_State* L = m_state->getLuaState();
    const int top = lua_gettop(L);
    lua_pushcfunction(L, &qz::script::LuaState::luaErrorHandler);
    const int handlerIndex = lua_gettop(L);
    pushDottedGlobal(L, m_functionName.getChars());
    if (!lua_isfunction(L, -1))
    {
        lua_settop(L, top);
        return false;
    }
    // A copy that Lua owns: a script that keeps its argument keeps a live value.
    qz::script::pushValueCopy(L, uh, qz::script::BOUND_OBJECT_ADOPTED | qz::script::BOUND_OBJECT_CONST);
    bool read = false;
    if (lua_pcall(L, 1, 1, handlerIndex) == 0)
    {
        if (lua_isboolean(L, -1))
        {
            allowed = lua_toboolean(L, -1) != 0;
            read = true;
        }
        else if (lua_isnil(L, -1))
        {
            allowed = false;
            read = true;
        }
    }
    lua_settop(L, top);
    return read;
}

bool ScriptableObjectFilter::doesFilterAllow(objectbase::IObject* object) const
{
    bool allowed = false;
    if (callFunction(object, allowed))
        return allowed;
    if (!m_reported.exchange(true))
    {
        qz::script::ScriptLog::error(TEST_SOURCE, "An error occurred while trying to use the scriptable filter: ",
                                     m_scriptFileName.getChars(), ", function ", m_functionName.getChars());
    }
    return false;
}

} // namespace qz::engine::base::filter::scriptablefilter
