#include "qz/script/ScriptClass.h"

#include "qz/script/LuaWrapperImpl.h"
#include "qz/script/ScriptLog.h"

#include <lua.hpp>

#include <sstream>
#include <string>

namespace qz::script {

namespace {

const char* boundClassName(lua_State* L, int index)
{
    BoundObject* bound = toBoundObject(L, index);
    return bound != nullptr ? bound->scriptClass->getFullName() : "userdata";
}

/// "__eq" of every bound object, also the global "scriptClassEqual". The second operand is
/// on top of the stack. Scripts can call the global with anything, so both operands are
/// checked before use.
int sharedEqual(lua_State* L)
{
    BoundObject* second = lua_gettop(L) >= 2 ? toBoundObject(L, -1) : nullptr;
    if (second == nullptr)
        return luaL_error(L, "Comparison needs a script object as second operand.");
    const ScriptClass* scriptClass = second->scriptClass;
    const int firstType = lua_type(L, -2);
    if (scriptClass->getEqualFunction() != nullptr)
    {
        if (firstType == LUA_TNIL)
        {
            lua_pushboolean(L, second->object == nullptr);
            return 1;
        }
        if (firstType != LUA_TUSERDATA)
            return luaL_error(L, "Comparison with %s and non-userdata not supported.",
                              scriptClass->getFullName());
        BoundObject* first = toBoundObject(L, -2);
        if (first == nullptr || first->scriptClass->getHash() != scriptClass->getHash())
            return luaL_error(L, "Comparison with %s and %s not supported.", scriptClass->getFullName(),
                              boundClassName(L, -2));
        // A destroyed adopted object has no pointer any more; it equals nothing.
        const bool equal = first->object != nullptr && second->object != nullptr &&
                           scriptClass->getEqualFunction()(second->object, first->object);
        lua_pushboolean(L, equal);
        return 1;
    }
    if (!scriptClass->isPointerComparisonAllowed())
        return luaL_error(L,
                          "Equal operator not registered for %s and class does not allow pointer "
                          "comparison (by default).",
                          scriptClass->getFullName());
    if (firstType == LUA_TNIL)
    {
        lua_pushboolean(L, second->object == nullptr);
        return 1;
    }
    if (firstType != LUA_TUSERDATA)
        return luaL_error(L, "Comparison with %s and non-userdata not supported.", scriptClass->getFullName());
    BoundObject* first = toBoundObject(L, -2);
    lua_pushboolean(L, first != nullptr && first->object == second->object);
    return 1;
}

/// "__tostring" of every bound object.
int sharedToString(lua_State* L)
{
    BoundObject* bound = toBoundObject(L, 1);
    if (bound == nullptr)
        return luaL_error(L, "Object is not a script object reference");
    const ScriptClass* scriptClass = bound->scriptClass;
    if (scriptClass->getToStringFunction() != nullptr && bound->object != nullptr)
    {
        std::string text;
        {
            std::ostringstream stream;
            scriptClass->getToStringFunction()(stream, bound->object);
            text = stream.str();
        }
        lua_pushlstring(L, text.data(), text.size());
        return 1;
    }
    lua_pushfstring(L, "%s%s%s %p", (bound->tag & BOUND_OBJECT_ADOPTED) != 0 ? "adopted " : "",
                    (bound->tag & BOUND_OBJECT_CONST) != 0 ? "const " : "", scriptClass->getFullName(),
                    bound->object);
    return 1;
}

/// "__gc" of adopted bound objects. The metatable can be read by scripts, so this can also
/// be called by hand: the pointer is cleared first, and an object is never deleted twice.
int sharedDestroy(lua_State* L)
{
    BoundObject* bound = toBoundObject(L, 1);
    if (bound == nullptr || (bound->tag & BOUND_OBJECT_ADOPTED) == 0 || bound->object == nullptr)
        return 0;
    void* object = bound->object;
    bound->object = nullptr;
    if (bound->scriptClass->getDestroyFunction() != nullptr)
        bound->scriptClass->getDestroyFunction()(object);
    return 0;
}

/// Pushes the global "scriptClassEqual", creating it on first use in a state.
void pushSharedEqual(lua_State* L)
{
    lua_getglobal(L, "scriptClassEqual");
    if (lua_isnil(L, -1))
    {
        lua_pop(L, 1);
        lua_pushcfunction(L, &sharedEqual);
        lua_pushvalue(L, -1);
        lua_setglobal(L, "scriptClassEqual");
    }
}

/// Gets or creates the table under name in the table on top; it replaces that table. A
/// field that holds something else is left alone: a detached table stands in for it, so
/// that the class still works, and the clash is logged.
void enterTable(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1))
    {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, name);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    else if (!lua_istable(L, -1))
    {
        ScriptLog::error("qz::script::ScriptClass::registerToLua", "Namespace ", name, " is not a table");
        lua_pop(L, 1);
        lua_newtable(L);
    }
    lua_remove(L, -2);
}

/// Stores the value on top of the stack in the registry under key and pops it.
void storeEntry(lua_State* L, const void* key)
{
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

} // namespace

BoundObject* toBoundObject(lua_State* L, int index)
{
    return detail::toBoundObjectOfType(L, index, lua_type(L, index));
}

ScriptClass::ScriptClass(const char* const* namespaceParts, const char* className, ScriptClass* parent,
                         DestroyFunction destroyFunction)
    : m_namespaceParts(namespaceParts), m_className(className), m_destroyFunction(destroyFunction)
{
    if (namespaceParts != nullptr)
    {
        for (const char* const* part = namespaceParts; (*part)[0] != '\0'; ++part)
        {
            m_fullName.appendText(*part);
            m_fullName.appendChar('.');
        }
    }
    m_fullName.appendText(className);
    m_hash = hashName(m_fullName.getChars());
    if (parent != nullptr)
    {
        m_ancestors = parent->m_ancestors;
        m_ancestors.pushBack(parent);
        m_toStringFunction = parent->m_toStringFunction;
        m_allowPointerComparison = parent->m_allowPointerComparison;
    }
}

std::uint32_t ScriptClass::hashName(const char* fullName)
{
    std::uint32_t hash = 0;
    for (const char* c = fullName; *c != '\0'; ++c)
    {
        const auto value = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*c)));
        hash ^= value + 0x9E3779B9u + (hash << 6) + (hash >> 2);
    }
    return hash;
}

void ScriptClass::pushEntry(lua_State* L, const void* key)
{
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void ScriptClass::registerToLua(lua_State* L)
{
    if (isRegisteredIn(L))
        return;

    lua_pushvalue(L, LUA_GLOBALSINDEX);
    if (m_namespaceParts != nullptr)
    {
        for (const char* const* part = m_namespaceParts; (*part)[0] != '\0'; ++part)
            enterTable(L, *part);
    }

    lua_newtable(L);
    if (!m_ancestors.empty())
    {
        ScriptClass* parent = m_ancestors.back();
        parent->registerToLua(L);
        lua_newtable(L);
        pushEntry(L, &parent->m_classTableKey);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, m_className);

    lua_newtable(L);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "__index");
    pushSharedEqual(L);
    lua_setfield(L, -2, "__eq");
    lua_pushcfunction(L, &sharedToString);
    lua_setfield(L, -2, "__tostring");

    lua_newtable(L);
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &sharedDestroy);
    lua_setfield(L, -2, "__gc");
    pushSharedEqual(L);
    lua_setfield(L, -2, "__eq");
    lua_pushcfunction(L, &sharedToString);
    lua_setfield(L, -2, "__tostring");

    storeEntry(L, &m_adoptedMetatableKey);
    storeEntry(L, &m_plainMetatableKey);
    storeEntry(L, &m_classTableKey);
    lua_pop(L, 1);
}

bool ScriptClass::isRegisteredIn(lua_State* L) const
{
    pushEntry(L, &m_plainMetatableKey);
    const bool registered = lua_istable(L, -1);
    lua_pop(L, 1);
    return registered;
}

void ScriptClass::setClassMember(lua_State* L, const char* name)
{
    registerToLua(L);
    pushEntry(L, &m_classTableKey);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 2);
}

void ScriptClass::pushClassTable(lua_State* L) const
{
    // Nil before registration.
    pushEntry(L, &m_classTableKey);
}

void ScriptClass::pushBoundObject(lua_State* L, const void* object, std::uint32_t flags)
{
    if (object == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    auto* bound = static_cast<BoundObject*>(lua_newuserdata(L, sizeof(BoundObject)));
    bound->tag = BOUND_OBJECT_TAG | (flags & 0xFFu);
    bound->scriptClass = this;
    bound->object = const_cast<void*>(object);
    setObjectMetatable(L, flags);
}

void ScriptClass::setObjectMetatable(lua_State* L, std::uint32_t flags)
{
    // One registry read on the hot path; registration only when the state lacks the class.
    const void* key = (flags & BOUND_OBJECT_ADOPTED) != 0 ? &m_adoptedMetatableKey : &m_plainMetatableKey;
    pushEntry(L, key);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        registerToLua(L);
        pushEntry(L, key);
    }
    lua_setmetatable(L, -2);
}

void ScriptClass::ensureGameDirectionsTables(lua_State* L)
{
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const char* name : {"engine", "base", "mathbase", "GameDirections"})
        enterTable(L, name);
    lua_pop(L, 1);
}

} // namespace qz::script
