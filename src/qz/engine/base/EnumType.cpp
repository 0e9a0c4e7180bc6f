#include "qz/engine/base/EnumType.h"

#include "qz/lang/FloatToInt.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"

#include <lua.hpp>

#include <cstring>
#include <new>
#include <ostream>
#include <vector>

namespace qz::engine::base {

namespace {

/// Every enum type made so far, by number: the constructor overload finds its type by the
/// number it was registered with.
std::vector<const EnumTypeInfo*>& enumTypes()
{
    static std::vector<const EnumTypeInfo*> types;
    return types;
}

bool equalEnumValues(const void* first, const void* second)
{
    return *static_cast<const std::int32_t*>(first) == *static_cast<const std::int32_t*>(second);
}

/// E(n): the class table and one number (a numeric string counts as one).
bool checkConstructor(lua_State* L)
{
    return lua_gettop(L) == 2 && lua_isnumber(L, 2);
}

/// A new value owned by the script: the number narrowed to float as the engine's Lua holds
/// it, then truncated toward zero; no range check.
int construct(lua_State* L, std::uint32_t typeNumber)
{
    const EnumTypeInfo* info = enumTypes()[typeNumber];
    const float number = qz::script::narrowToFloat(lua_tonumber(L, 2));
    auto* value = new (std::nothrow) std::int32_t(qz::lang::truncateToInt32(number));
    info->getScriptClass().pushBoundObject(L, value, qz::script::BOUND_OBJECT_ADOPTED);
    return 1;
}

const EnumTypeInfo& boundInfo(lua_State* L)
{
    return **static_cast<const EnumTypeInfo* const*>(lua_touserdata(L, lua_upvalueindex(1)));
}

/// value:toInt()
int toInt(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received > 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    std::int32_t value = 0;
    if (received < 0 || !boundInfo(L).readFromLua(L, 1, value))
        return qz::script::raiseInvalidObjectError(L);
    qz::script::pushValue(L, value);
    return 1;
}

/// E.rename(x): kept for scripts that call it; it changes nothing.
int rename(lua_State* L)
{
    const int received = lua_gettop(L);
    if (received != 1)
        return qz::script::raiseArgumentCountError(L, 1, received);
    return 0;
}

} // namespace

void destroyEnumValue(void* value)
{
    delete static_cast<std::int32_t*>(value);
}

void configureEnumScriptClass(qz::script::ScriptClass& scriptClass, void (*writeName)(std::ostream&, const void*))
{
    scriptClass.setEqualFunction(&equalEnumValues);
    scriptClass.setToStringFunction(writeName);
}

EnumTypeInfo::EnumTypeInfo(const char* name, const char* const* namespaceParts, const char* const* valueNames,
                           std::int32_t count, qz::script::ScriptClass& scriptClass)
    : m_name(name)
    , m_namespaceParts(namespaceParts)
    , m_valueNames(valueNames)
    , m_values(new std::int32_t[static_cast<std::size_t>(count)])
    , m_count(count)
    , m_scriptClass(scriptClass)
    , m_number(static_cast<std::uint32_t>(enumTypes().size()))
{
    for (std::int32_t i = 0; i < count; ++i)
        m_values[i] = i;
    enumTypes().push_back(this);
}

EnumTypeInfo::~EnumTypeInfo()
{
    enumTypes()[m_number] = nullptr;
    delete[] m_values;
}

std::int32_t EnumTypeInfo::fromName(const char* text) const
{
    if (text == nullptr)
        return 0;
    for (std::int32_t i = 0; i < m_count; ++i)
    {
        if (std::strcmp(m_valueNames[i], text) == 0)
            return i;
    }
    return 0;
}

void EnumTypeInfo::writeName(std::ostream& out, std::int32_t value) const
{
    if (!isValid(value))
        return;
    const char* name = m_valueNames[value];
    if (name[0] != '\0')
    {
        for (const char* const* part = m_namespaceParts; *part != nullptr && (*part)[0] != '\0'; ++part)
            out << *part << '.';
    }
    out << name;
}

void EnumTypeInfo::registerToLua(lua_State* L) const
{
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const char* const* part = m_namespaceParts; *part != nullptr && (*part)[0] != '\0'; ++part)
    {
        lua_getfield(L, -1, *part);
        if (lua_isnil(L, -1))
        {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, *part);
        }
        lua_remove(L, -2);
        if (!lua_istable(L, -1))
        {
            // The namespace is taken by another value: there is nowhere to put the enum.
            lua_pop(L, 1);
            return;
        }
    }
    lua_getfield(L, -1, m_name);
    const bool registered = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (registered)
    {
        lua_pop(L, 1);
        return;
    }
    m_scriptClass.registerToLua(L);
    m_scriptClass.pushClassTable(L);
    qz::script::addConstructorOverload(L, m_name, &checkConstructor, &construct, m_number);
    // The messages name the enum alone: "LuaPropertyType.toInt expects ...".
    const EnumTypeInfo* self = this;
    qz::script::registerClassFunction(L, "toInt", &self, sizeof(self), &toInt, m_scriptClass, m_name);
    qz::script::registerClassFunction(L, "rename", &self, sizeof(self), &rename, m_scriptClass, m_name);
    for (std::int32_t i = 0; i < m_count; ++i)
    {
        pushConstant(L, i);
        lua_setfield(L, -2, m_valueNames[i]);
    }
    // Scripts reach the constants through the enum's class as well.
    m_scriptClass.pushClassTable(L);
    if (lua_istable(L, -1))
    {
        for (std::int32_t i = 0; i < m_count; ++i)
        {
            pushConstant(L, i);
            lua_setfield(L, -2, m_valueNames[i]);
        }
    }
    lua_pop(L, 2);
}

void EnumTypeInfo::pushConstant(lua_State* L, std::int32_t value) const
{
    if (!isValid(value))
    {
        lua_pushnil(L);
        return;
    }
    m_scriptClass.pushBoundObject(L, &m_values[value], qz::script::BOUND_OBJECT_CONST);
}

bool EnumTypeInfo::readFromLua(lua_State* L, int index, std::int32_t& value) const
{
    const std::int32_t* object = nullptr;
    if (!qz::script::luaToObject(L, index, 0u, false, object, m_scriptClass))
        return false;
    value = *object;
    return true;
}

} // namespace qz::engine::base
