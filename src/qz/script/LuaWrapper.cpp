#include "qz/script/LuaWrapper.h"

#include <lua.hpp>

namespace qz::script::detail {

int luaArgumentCount(lua_State* L)
{
    return lua_gettop(L);
}

void* luaUpvalueData(lua_State* L, int upvalue)
{
    return lua_touserdata(L, lua_upvalueindex(upvalue));
}

} // namespace qz::script::detail
