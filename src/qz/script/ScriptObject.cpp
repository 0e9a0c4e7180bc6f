#include "qz/script/ScriptObject.h"

#include "qz/script/LuaState.h"

#include <lua.hpp>

#include <atomic>

namespace qz::script {

namespace detail {

/// What every script object of one Lua state shares: the thread its operations use and
/// whether the state is still open. The registry keeps one hold through a sentinel
/// userdata whose finaliser runs when the state is closed; each object keeps another.
struct LuaStateWatch
{
    lua_State* state = nullptr;
    std::atomic<std::uint32_t> holders{1};
    bool open = true;
    /// Whether state is the main thread, which lives as long as the state itself.
    bool mainThread = false;
};

} // namespace detail

namespace {

using detail::LuaStateWatch;

/// Registry keys (their addresses) of the sentinel and of the thread kept for a state
/// whose first script object came from a coroutine.
char s_watchKey;
char s_threadKey;

void releaseWatch(LuaStateWatch* watch)
{
    if (watch != nullptr && watch->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete watch;
}

/// The finaliser of the sentinel: lua_close runs it, and no object may use the state
/// afterwards.
int closeWatch(lua_State* L)
{
    auto* box = static_cast<LuaStateWatch**>(lua_touserdata(L, 1));
    if (box != nullptr && *box != nullptr)
    {
        LuaStateWatch* watch = *box;
        *box = nullptr;
        watch->open = false;
        watch->state = nullptr;
        releaseWatch(watch);
    }
    return 0;
}

bool isMainThread(lua_State* L)
{
    const bool main = lua_pushthread(L) == 1;
    lua_pop(L, 1);
    return main;
}

/// The watch of L's state with one more hold on it, made on first use.
LuaStateWatch* acquireWatch(lua_State* L)
{
    lua_pushlightuserdata(L, &s_watchKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    LuaStateWatch* watch = nullptr;
    if (lua_type(L, -1) == LUA_TUSERDATA && lua_objlen(L, -1) == sizeof(LuaStateWatch*))
        watch = *static_cast<LuaStateWatch**>(lua_touserdata(L, -1));
    lua_pop(L, 1);

    if (watch == nullptr)
    {
        lua_pushlightuserdata(L, &s_watchKey);
        auto* box = static_cast<LuaStateWatch**>(lua_newuserdata(L, sizeof(LuaStateWatch*)));
        *box = nullptr;
        lua_newtable(L);
        lua_pushcfunction(L, &closeWatch);
        lua_setfield(L, -2, "__gc");
        lua_setmetatable(L, -2);
        watch = new LuaStateWatch;
        *box = watch;
        lua_rawset(L, LUA_REGISTRYINDEX);

        if (isMainThread(L))
        {
            watch->state = L;
            watch->mainThread = true;
        }
        else
        {
            // A coroutine may be collected long before its state is closed, and a
            // suspended one is no place for calls: the objects use a thread of their own,
            // kept in the registry, until the main thread comes by.
            lua_pushlightuserdata(L, &s_threadKey);
            watch->state = lua_newthread(L);
            lua_rawset(L, LUA_REGISTRYINDEX);
        }
    }
    else if (!watch->mainThread && isMainThread(L))
    {
        watch->state = L;
        watch->mainThread = true;
    }
    watch->holders.fetch_add(1, std::memory_order_relaxed);
    return watch;
}

} // namespace

ScriptObject::ScriptObject(lua_State* L) : m_watch(L != nullptr ? acquireWatch(L) : nullptr)
{
}

ScriptObject::ScriptObject(const ScriptObject& other)
{
    *this = other;
}

ScriptObject::ScriptObject(ScriptObject&& other) noexcept : m_watch(other.m_watch), m_reference(other.m_reference)
{
    other.m_watch = nullptr;
    other.m_reference = NO_REFERENCE;
}

ScriptObject::~ScriptObject()
{
    reset();
}

ScriptObject& ScriptObject::operator=(const ScriptObject& other)
{
    if (this == &other)
        return *this;
    reset();
    LuaStateWatch* watch = other.getOpenWatch();
    if (watch == nullptr)
        return *this;
    watch->holders.fetch_add(1, std::memory_order_relaxed);
    m_watch = watch;
    if (other.m_reference != NO_REFERENCE)
    {
        lua_rawgeti(watch->state, LUA_REGISTRYINDEX, other.m_reference);
        m_reference = luaL_ref(watch->state, LUA_REGISTRYINDEX);
    }
    return *this;
}

ScriptObject& ScriptObject::operator=(ScriptObject&& other) noexcept
{
    if (this != &other)
    {
        reset();
        m_watch = other.m_watch;
        m_reference = other.m_reference;
        other.m_watch = nullptr;
        other.m_reference = NO_REFERENCE;
    }
    return *this;
}

LuaStateWatch* ScriptObject::getOpenWatch() const
{
    return m_watch != nullptr && m_watch->open ? m_watch : nullptr;
}

lua_State* ScriptObject::getState() const
{
    const LuaStateWatch* watch = getOpenWatch();
    return watch != nullptr ? watch->state : nullptr;
}

void ScriptObject::reset()
{
    if (m_reference != NO_REFERENCE && getOpenWatch() != nullptr)
        luaL_unref(m_watch->state, LUA_REGISTRYINDEX, m_reference);
    m_reference = NO_REFERENCE;
    releaseWatch(m_watch);
    m_watch = nullptr;
}

void ScriptObject::setFromTop(lua_State* L)
{
    if (L == nullptr)
    {
        reset();
        return;
    }
    // Taken before the old hold goes, so that a last hold of the same state is not freed.
    LuaStateWatch* watch = acquireWatch(L);
    reset();
    m_watch = watch;
    if (lua_isnil(L, -1))
        lua_pop(L, 1);
    else
        m_reference = luaL_ref(L, LUA_REGISTRYINDEX);
}

void ScriptObject::setFromIndex(lua_State* L, int index)
{
    if (L == nullptr)
    {
        reset();
        return;
    }
    lua_pushvalue(L, index);
    setFromTop(L);
}

void ScriptObject::push(lua_State* L) const
{
    if (m_reference != NO_REFERENCE && getOpenWatch() != nullptr)
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_reference);
    else
        lua_pushnil(L);
}

void ScriptObject::pushItem(lua_State* L, const ScriptObject& item) const
{
    if (item.m_watch == m_watch)
        item.push(L);
    else
        lua_pushnil(L);
}

bool ScriptObject::isValid() const
{
    return m_reference != NO_REFERENCE && getOpenWatch() != nullptr;
}

int ScriptObject::getType() const
{
    lua_State* L = getState();
    if (L == nullptr)
        return LUA_TNIL;
    push(L);
    const int type = lua_type(L, -1);
    lua_pop(L, 1);
    return type;
}

std::size_t ScriptObject::getLength() const
{
    lua_State* L = getState();
    if (L == nullptr)
        return 0;
    push(L);
    const std::size_t length = lua_objlen(L, -1);
    lua_pop(L, 1);
    return length;
}

bool ScriptObject::equals(const ScriptObject& other) const
{
    LuaStateWatch* watch = getOpenWatch();
    if (watch != other.getOpenWatch())
        return false;
    if (watch == nullptr)
        return true;
    lua_State* L = watch->state;
    push(L);
    other.push(L);
    const bool equal = lua_equal(L, -2, -1) != 0;
    lua_pop(L, 2);
    return equal;
}

bool ScriptObject::hasField(const char* name) const
{
    lua_State* L = getState();
    if (L == nullptr)
        return false;
    push(L);
    lua_getfield(L, -1, name);
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 2);
    return present;
}

LuaState* ScriptObject::toLuaState() const
{
    lua_State* L = getState();
    if (L == nullptr)
        return nullptr;
    push(L);
    LuaState* state = nullptr;
    if (!luaToBoundLuaState(L, -1, state))
        state = nullptr;
    lua_pop(L, 1);
    return state;
}

// The getters do their Lua work, which may raise, before the result exists, so that an
// error leaves no object with a destructor behind in these frames.

ScriptObject ScriptObject::getField(const char* name) const
{
    lua_State* L = getState();
    if (L == nullptr)
        return ScriptObject();
    push(L);
    lua_getfield(L, -1, name);
    ScriptObject result;
    result.setFromTop(L);
    lua_pop(L, 1);
    return result;
}

ScriptObject ScriptObject::getIndexed(std::int32_t index) const
{
    lua_State* L = getState();
    if (L == nullptr)
        return ScriptObject();
    push(L);
    // As every number the engine hands to Lua, in single precision.
    pushValue(L, index);
    lua_gettable(L, -2);
    ScriptObject result;
    result.setFromTop(L);
    lua_pop(L, 1);
    return result;
}

ScriptObject ScriptObject::get(const ScriptObject& key) const
{
    lua_State* L = getState();
    if (L == nullptr)
        return ScriptObject();
    push(L);
    pushItem(L, key);
    lua_gettable(L, -2);
    ScriptObject result;
    result.setFromTop(L);
    lua_pop(L, 1);
    return result;
}

void ScriptObject::setField(const char* name, const ScriptObject& item) const
{
    lua_State* L = getState();
    if (L == nullptr)
        return;
    push(L);
    pushItem(L, item);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void ScriptObject::setIndexed(std::int32_t index, const ScriptObject& item) const
{
    lua_State* L = getState();
    if (L == nullptr)
        return;
    push(L);
    pushValue(L, index);
    pushItem(L, item);
    lua_settable(L, -3);
    lua_pop(L, 1);
}

void ScriptObject::set(const ScriptObject& key, const ScriptObject& item) const
{
    lua_State* L = getState();
    if (L == nullptr)
        return;
    push(L);
    pushItem(L, key);
    pushItem(L, item);
    lua_settable(L, -3);
    lua_pop(L, 1);
}

ScriptObject ScriptObject::createTable(lua_State* L)
{
    lua_newtable(L);
    ScriptObject result;
    result.setFromTop(L);
    return result;
}

ScriptObject ScriptObject::getGlobalTable(lua_State* L)
{
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    ScriptObject result;
    result.setFromTop(L);
    return result;
}

void ScriptObject::setGlobal(const char* name, const ScriptObject& value)
{
    lua_State* L = value.getState();
    if (L == nullptr)
        return;
    value.push(L);
    lua_setglobal(L, name);
}

ScriptObject ScriptObject::findGlobal(lua_State* L, const char* name1, const char* name2, const char* name3,
                                      const char* name4)
{
    const int top = lua_gettop(L);
    lua_getglobal(L, name1);
    for (const char* name : {name2, name3, name4})
    {
        if (name == nullptr)
            break;
        if (!lua_istable(L, -1))
        {
            lua_settop(L, top);
            return ScriptObject(L);
        }
        lua_getfield(L, -1, name);
        lua_remove(L, -2);
    }
    ScriptObject result;
    result.setFromTop(L);
    lua_settop(L, top);
    return result;
}

bool ScriptObject::beginCall() const
{
    if (!isValid())
        return false;
    lua_State* L = getState();
    lua_pushcfunction(L, &LuaState::luaErrorHandler);
    push(L);
    if (lua_isfunction(L, -1))
        return true;
    lua_pop(L, 2);
    return false;
}

ScriptObject ScriptObject::endCall(int argumentCount) const
{
    lua_State* L = getState();
    if (L == nullptr)
        return ScriptObject();
    // The handler lies below the function and its arguments.
    const int handlerIndex = lua_gettop(L) - argumentCount - 1;
    lua_pcall(L, argumentCount, 1, handlerIndex);
    ScriptObject result;
    result.setFromTop(L);
    lua_remove(L, handlerIndex);
    return result;
}

bool ScriptObject::callWithOneArgument(lua_State* L)
{
    lua_pushcfunction(L, &LuaState::luaErrorHandler);
    lua_insert(L, -3);
    const int handlerIndex = lua_gettop(L) - 2;
    const bool success = lua_pcall(L, 1, 0, handlerIndex) == 0;
    lua_remove(L, handlerIndex);
    return success;
}

bool luaToScriptObject(lua_State* L, int index, ScriptObject& out)
{
    out.setFromIndex(L, index);
    return true;
}

void pushScriptObject(lua_State* L, const ScriptObject& object)
{
    object.push(L);
}

ScriptTableIterator::ScriptTableIterator(const ScriptObject& table) : m_table(table)
{
    next();
}

void ScriptTableIterator::becomeEnd()
{
    m_key = ScriptObject();
    m_value = ScriptObject();
    m_table = ScriptObject();
}

void ScriptTableIterator::next()
{
    lua_State* L = m_table.getState();
    if (L == nullptr || !m_table.isValid())
    {
        becomeEnd();
        return;
    }
    m_table.push(L);
    // lua_next on anything but a table reads memory that is not there.
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        becomeEnd();
        return;
    }
    m_key.push(L);
    if (lua_next(L, -2) != 0)
    {
        m_value.setFromTop(L);
        m_key.setFromTop(L);
        lua_pop(L, 1);
    }
    else
    {
        lua_pop(L, 1);
        becomeEnd();
    }
}

bool ScriptTableIterator::operator==(const ScriptTableIterator& other) const
{
    return m_table.equals(other.m_table) && m_key.equals(other.m_key);
}

} // namespace qz::script
