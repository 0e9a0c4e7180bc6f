#include "qz/engine/base/LuaSignalWrapper.h"

#include "qz/script/ScriptLog.h"

#include <lua.hpp>

namespace qz::engine::base::detail {

int referenceLuaFunction(lua_State* L, int index)
{
    if (!lua_isfunction(L, index))
        return LUA_NOREF;
    lua_pushvalue(L, index);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void callLuaSignalFunction(lua_State* L, int reference, const void* event, qz::script::ScriptClass& eventClass,
                           const char* signalName)
{
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
    // A signal without arguments passes no event.
    if (event != nullptr)
        qz::script::pushConstReference(L, event, eventClass);
    if (lua_pcall(L, event != nullptr ? 1 : 0, 0, 0) != 0)
        qz::script::ScriptLog::error("qz::engine::base::LuaSignalWrapper::call", "Signal ", signalName, " failed: ",
                                     lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)");
    lua_settop(L, top);
}

} // namespace qz::engine::base::detail
