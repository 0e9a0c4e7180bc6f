#include "qz/script/LuaRegistration.h"

#include "qz/script/ScriptClass.h"
#include "qz/script/ScriptLog.h"

#include <lua.hpp>

#include <cstring>

namespace qz::script {

namespace {

constexpr int MAX_NAMESPACE_PARTS = 32;
constexpr std::size_t MAX_PART_LENGTH = 255;

/// "__call" of a class table: the first overload whose check accepts the stack builds
/// the object.
int dispatchConstructor(lua_State* L)
{
    auto* table = static_cast<ConstructorOverloads*>(lua_touserdata(L, lua_upvalueindex(1)));
    const std::uint32_t count = table->count < ConstructorOverloads::MAX_OVERLOADS
                                    ? table->count
                                    : ConstructorOverloads::MAX_OVERLOADS;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const ConstructorOverloads::Overload& overload = table->overloads[i];
        if (overload.check(L))
            return overload.construct(L, overload.data);
    }
    return luaL_error(L, "Could not find a valid overload for constructor %s.", table->className);
}

} // namespace

bool registerGlobalFunction(lua_State* L, const char* dottedName, const void* function, std::size_t size,
                            LuaCFunction wrapper)
{
    // Check the whole name before anything is created.
    int parts = 1;
    std::size_t partLength = 0;
    for (const char* c = dottedName; *c != '\0'; ++c)
    {
        if (*c == '.')
        {
            ++parts;
            partLength = 0;
        }
        else if (++partLength > MAX_PART_LENGTH)
            break;
    }
    if (parts > MAX_NAMESPACE_PARTS + 1 || partLength > MAX_PART_LENGTH)
    {
        ScriptLog::error("qz::script::registerGlobalFunction", "Function name too long: ", dottedName);
        return false;
    }

    lua_pushvalue(L, LUA_GLOBALSINDEX);
    const char* partStart = dottedName;
    for (const char* dot = std::strchr(partStart, '.'); dot != nullptr; dot = std::strchr(partStart, '.'))
    {
        if (!lua_istable(L, -1))
            break;
        lua_pushlstring(L, partStart, static_cast<std::size_t>(dot - partStart));
        lua_rawget(L, -2);
        if (lua_isnil(L, -1))
        {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, partStart, static_cast<std::size_t>(dot - partStart));
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
        partStart = dot + 1;
    }
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        ScriptLog::error("qz::script::registerGlobalFunction", "Namespace is not a table: ", dottedName);
        return false;
    }
    void* data = lua_newuserdata(L, size);
    if (size != 0)
        std::memcpy(data, function, size);
    lua_pushstring(L, partStart);
    lua_pushcclosure(L, wrapper, 2);
    lua_setfield(L, -2, partStart);
    lua_pop(L, 1);
    return true;
}

void registerClassFunction(lua_State* L, const char* name, const void* function, std::size_t size,
                           LuaCFunction wrapper, ScriptClass& scriptClass, const char* shownClassName)
{
    void* data = lua_newuserdata(L, size);
    if (size != 0)
        std::memcpy(data, function, size);
    lua_pushfstring(L, "%s.%s", shownClassName != nullptr ? shownClassName : scriptClass.getFullName(), name);
    lua_pushcclosure(L, wrapper, 2);
    scriptClass.setClassMember(L, name);
}

bool addConstructorOverload(lua_State* L, const char* className, ConstructorCheck check,
                            ConstructorFunction construct, std::uint32_t data)
{
    if (!lua_istable(L, -1))
    {
        ScriptLog::error("qz::script::addConstructorOverload", "Class ", className, " has no class table");
        lua_pop(L, 1);
        return false;
    }
    if (!lua_getmetatable(L, -1))
    {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setmetatable(L, -3);
    }
    lua_pushstring(L, "__call");
    lua_rawget(L, -2);
    ConstructorOverloads* table = nullptr;
    if (lua_tocfunction(L, -1) == &dispatchConstructor)
    {
        lua_getupvalue(L, -1, 1);
        table = static_cast<ConstructorOverloads*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
    }
    else if (lua_isnil(L, -1))
    {
        lua_pop(L, 1);
        table = static_cast<ConstructorOverloads*>(lua_newuserdata(L, sizeof(ConstructorOverloads)));
        table->className = className;
        table->count = 0;
        lua_pushcclosure(L, &dispatchConstructor, 1);
        lua_pushstring(L, "__call");
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }

    bool added = false;
    if (table == nullptr)
        ScriptLog::error("qz::script::addConstructorOverload", "Class ", className,
                         " has a call function that is no constructor dispatch");
    else if (table->count >= ConstructorOverloads::MAX_OVERLOADS)
        ScriptLog::error("qz::script::addConstructorOverload", "Class ", className,
                         " already has the most constructor overloads (8); overload refused");
    else
    {
        table->overloads[table->count] = ConstructorOverloads::Overload{check, construct, data};
        ++table->count;
        added = true;
    }
    lua_pop(L, 3);
    return added;
}

bool hasLuaGlobal(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return present;
}

} // namespace qz::script
