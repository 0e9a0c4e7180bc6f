#include "qz/script/LuaWrapper.h"

#include "qz/script/LuaWrapperImpl.h"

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

CallFrame luaCallFrame(lua_State* L)
{
    return {lua_touserdata(L, lua_upvalueindex(1)), lua_gettop(L)};
}

MethodFrame luaMethodFrame(lua_State* L, std::uint32_t forbiddenFlags, const ScriptClass& scriptClass)
{
    void* object = nullptr;
    const bool read = readObject(L, 1, forbiddenFlags, true, object, scriptClass);
    return {lua_touserdata(L, lua_upvalueindex(1)), read ? object : nullptr, lua_gettop(L)};
}

} // namespace qz::script::detail
