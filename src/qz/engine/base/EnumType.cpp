#include "qz/engine/base/EnumType.h"

#include "qz/lang/FloatToInt.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"

#include <lua.hpp>

#include <cstring>
#include <new>
#include <ostream>
#include <string>
#include <utility>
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

/// E.rename(x): renames the values of an enum with a renamable name list; for the others
/// it is kept for scripts that call it and changes nothing.
int rename(lua_State* L)
{
    const int received = lua_gettop(L);
    if (received != 1)
        return qz::script::raiseArgumentCountError(L, 1, received);
    const EnumTypeInfo& info = boundInfo(L);
    if (RenamableEnumNames* names = info.getRenamableNames())
        return names->rename(L, info);
    return 0;
}

/// Pushes the namespace table of info, creating empty tables where one is missing; false
/// (nothing pushed) when a part of the way is taken by another value.
bool pushNamespaceTable(lua_State* L, const EnumTypeInfo& info)
{
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const char* const* part = info.getNamespace(); *part != nullptr && (*part)[0] != '\0'; ++part)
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
            lua_pop(L, 1);
            return false;
        }
    }
    return true;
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

RenamableEnumNames::RenamableEnumNames(const char* prefix, std::int32_t firstNumber, const char* lastName)
{
    for (std::int32_t i = 0; i < COUNT; ++i)
    {
        m_given[i] = (i == COUNT - 1 && lastName != nullptr) ? std::string(lastName)
                                                             : prefix + std::to_string(i + firstNumber);
        m_current[i] = m_given[i].c_str();
    }
}

int RenamableEnumNames::rename(lua_State* L, const EnumTypeInfo& info)
{
    // The constants scripts read sit in the namespace table, beside the enum's class.
    if (!pushNamespaceTable(L, info))
        return 0;
    const int enumTable = lua_gettop(L);
    // The old constants go while their names are still owned.
    for (std::int32_t i = 0; i < COUNT; ++i)
    {
        if (m_current[i][0] == '\0')
            continue;
        lua_pushnil(L);
        lua_setfield(L, enumTable, m_current[i]);
    }
    std::string given[COUNT];
    if (lua_istable(L, 1))
    {
        lua_pushnil(L);
        while (lua_next(L, 1) != 0)
        {
            // Only string keys: lua_tostring on a number key would break the traversal.
            if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TNUMBER)
            {
                const double number = lua_tonumber(L, -1);
                if (number >= 0.0 && number < static_cast<double>(COUNT))
                {
                    const std::int32_t value =
                            qz::lang::truncateToInt32(qz::script::narrowToFloat(number));
                    if (info.isValid(value))
                    {
                        const char* name = lua_tostring(L, -2);
                        given[value] = name;
                        info.pushConstant(L, value);
                        lua_setfield(L, enumTable, name);
                    }
                }
            }
            lua_pop(L, 1);
        }
    }
    for (std::int32_t i = 0; i < COUNT; ++i)
    {
        m_given[i] = std::move(given[i]);
        m_current[i] = m_given[i].c_str();
    }
    lua_pop(L, 1);
    return 0;
}

EnumTypeInfo::EnumTypeInfo(const char* name, const char* const* namespaceParts, const char* const* valueNames,
                           std::int32_t count, qz::script::ScriptClass& scriptClass,
                           RenamableEnumNames* renamable)
    : m_name(name)
    , m_namespaceParts(namespaceParts)
    , m_valueNames(valueNames)
    , m_values(new std::int32_t[static_cast<std::size_t>(count)])
    , m_count(count)
    , m_scriptClass(scriptClass)
    , m_renamable(renamable)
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
    // A value a rename left without a name still prints its namespace.
    if (name[0] != '\0' || m_renamable != nullptr)
    {
        for (const char* const* part = m_namespaceParts; *part != nullptr && (*part)[0] != '\0'; ++part)
            out << *part << '.';
    }
    out << name;
}

void EnumTypeInfo::registerToLua(lua_State* L) const
{
    // A namespace taken by another value leaves nowhere to put the enum.
    if (!pushNamespaceTable(L, *this))
        return;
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
        if (m_valueNames[i][0] == '\0')
            continue;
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
