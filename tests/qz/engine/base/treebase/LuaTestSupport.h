#pragma once

#include "qz/script/LuaTestSupport.h"

#include <lua.hpp>

#include <string>

namespace qz::engine::base::treebase::test {

/// Runs code in L; the error message, or "" when it ran.
inline std::string runLua(lua_State* L, const char* code)
{
    return qz::script::test::runChunk(L, code);
}

/// The global name as text ("nil", "true"/"false" or tostring's text), after running code.
inline std::string luaGlobalText(lua_State* L, const char* name)
{
    lua_getglobal(L, "tostring");
    lua_getglobal(L, name);
    lua_call(L, 1, 1);
    std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
}

/// Sets each global to nil and collects, so Lua-owned objects of a test go with it.
inline void clearLuaGlobals(lua_State* L, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_gc(L, LUA_GCCOLLECT, 0);
}

} // namespace qz::engine::base::treebase::test
