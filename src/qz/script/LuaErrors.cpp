#include "qz/script/LuaErrors.h"

#include "qz/script/ScriptClass.h"

#include <lua.hpp>

#include <cstdlib>
#include <cstring>

namespace qz::script {

const char* getWrapperFunctionName(lua_State* L)
{
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    return name != nullptr ? name : "?";
}

const char* luaTypeNameOf(lua_State* L, int index)
{
    if (BoundObject* bound = toBoundObject(L, index))
        return bound->scriptClass->getFullName();
    const int type = lua_type(L, index);
    if (type == LUA_TUSERDATA || type == LUA_TLIGHTUSERDATA)
        return "userdata";
    return lua_typename(L, type);
}

int raiseArgumentCountError(lua_State* L, int expected, int received)
{
    return luaL_error(L, "Function %s expects %d arguments, received %d.", getWrapperFunctionName(L), expected,
                      received);
}

int raiseArgumentTypeError(lua_State* L, int argumentNumber, int stackIndex)
{
    return luaL_error(L, "Function %s argument %d is of invalid type '%s'.", getWrapperFunctionName(L),
                      argumentNumber, luaTypeNameOf(L, stackIndex));
}

int raiseInvalidObjectError(lua_State* L)
{
    return luaL_error(L, "Function %s called for object of invalid type.", getWrapperFunctionName(L));
}

int raiseConstObjectError(lua_State* L)
{
    return luaL_error(L, "Function %s called for object of invalid type. Object must not be const.",
                      getWrapperFunctionName(L));
}

int raiseLuaError(lua_State* L, const char* part1, const char* part2, const char* part3, const char* part4,
                  const char* part5, const char* part6, const char* part7, const char* part8)
{
    if (part1 == nullptr || part2 == nullptr)
    {
        if (part1 != nullptr)
            lua_pushstring(L, part1);
        else if (lua_gettop(L) == 0)
            lua_pushnil(L);
        return lua_error(L);
    }
    const char* parts[8] = {part1, part2, part3, part4, part5, part6, part7, part8};
    std::size_t total = 0;
    for (const char* part : parts)
        total += part != nullptr ? std::strlen(part) : 0;

    // Short messages are built on the stack; nothing here has a destructor, as lua_error
    // leaves this frame by a long jump.
    char local[1024];
    char* buffer = total < sizeof(local) - 1 ? local : static_cast<char*>(std::malloc(total + 1));
    if (buffer == nullptr)
        return luaL_error(L, "%s", part1);
    std::size_t length = 0;
    for (const char* part : parts)
    {
        if (part == nullptr)
            continue;
        const std::size_t partLength = std::strlen(part);
        std::memcpy(buffer + length, part, partLength);
        length += partLength;
    }
    buffer[length] = '\0';
    lua_pushlstring(L, buffer, length);
    if (buffer != local)
        std::free(buffer);
    return lua_error(L);
}

} // namespace qz::script
