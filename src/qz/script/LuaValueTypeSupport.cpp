#include "qz/script/LuaValueTypeSupport.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>

namespace qz::script {

bool hasClassEntry(lua_State* L, const ScriptClass& scriptClass, const char* name)
{
    if (!scriptClass.isRegisteredIn(L))
        return false;
    scriptClass.pushClassTable(L);
    int pushed = 1;
    if (std::strcmp(name, "__call") == 0)
    {
        if (!lua_getmetatable(L, -1))
            lua_pushnil(L);
        ++pushed;
    }
    bool found = false;
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, name);
        found = !lua_isnil(L, -1);
        ++pushed;
    }
    lua_pop(L, pushed);
    return found;
}

bool beginValueRegistration(lua_State* L, ScriptClass& scriptClass, const char* entry)
{
    if (hasClassEntry(L, scriptClass, entry))
        return false;
    scriptClass.registerToLua(L);
    return true;
}

void addValueConstructor(lua_State* L, ScriptClass& scriptClass, ConstructorCheck check,
                         ConstructorFunction construct)
{
    scriptClass.pushClassTable(L);
    addConstructorOverload(L, scriptClass.getClassName(), check, construct, 0);
}

const char* readArgumentText(lua_State* L, int index, char (&buffer)[32])
{
    if (lua_type(L, index) != LUA_TNUMBER)
        return lua_tostring(L, index);
    std::snprintf(buffer, sizeof(buffer), "%.14g", static_cast<double>(narrowToFloat(lua_tonumber(L, index))));
    return buffer;
}

bool checkOneTextArgument(lua_State* L)
{
    return lua_gettop(L) == 2 && lua_isstring(L, 2);
}

bool readNumberArgument(lua_State* L, int index, float& out)
{
    return lua_isnumber(L, index) && luaToFloat(L, index, out);
}

} // namespace qz::script
