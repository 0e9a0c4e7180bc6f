// LuaState::copyFrom: kept apart from LuaState.cpp because it is a self-contained walk over
// two raw states that nothing else in the class shares.

#include "qz/script/LuaState.h"

#include "qz/script/ScriptLog.h"
#include "qz/script/SharedLuaStateData.h"

#include <lua.hpp>

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace qz::script {

namespace {

constexpr const char* DUPLICATES_NAME = "duplicateObjects";
constexpr const char* CHUNK_NAME = "luadump";
constexpr const char* COPY_SOURCE = "qz::script::LuaState::copyFrom";
/// The global through which scripts find their LuaState: the destination keeps its own.
constexpr const char* LUA_STATE_GLOBAL = "luaState";

struct AddressHash
{
    std::size_t operator()(const void* address) const
    {
        const auto value = reinterpret_cast<std::uintptr_t>(address);
        return static_cast<std::size_t>(value + value / 8);
    }
};

/// Everything one copy needs. It lives in copyFrom's own frame, outside the protected call,
/// so that a Lua error (a longjmp) inside the walk never skips its destructor.
struct CopyContext
{
    lua_State* source = nullptr;
    lua_State* destination = nullptr;
    bool merge = false;
    /// Source object address -> slot of its copy in "duplicateObjects".
    std::unordered_map<const void*, std::uint32_t, AddressHash> visited;
    /// Absolute stack index of "duplicateObjects" on the destination.
    int duplicatesIndex = 0;
    std::vector<char> chunk;
    std::vector<std::uint32_t> marks;
};

struct ChunkReader
{
    const std::vector<char>* bytes;
    bool read;
};

int writeChunk(lua_State*, const void* data, std::size_t size, void* userData)
{
    auto& bytes = *static_cast<std::vector<char>*>(userData);
    const char* begin = static_cast<const char*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
    return 0;
}

const char* readChunk(lua_State*, void* userData, std::size_t* size)
{
    auto& reader = *static_cast<ChunkReader*>(userData);
    if (reader.read || reader.bytes->empty())
    {
        *size = 0;
        return nullptr;
    }
    reader.read = true;
    *size = reader.bytes->size();
    return reader.bytes->data();
}

void copyValue(CopyContext& c, int sourceIndex);
void copyTableContents(CopyContext& c, int sourceIndex, int destinationIndex);

/// Room for one more level of the walk on both stacks; a nesting too deep for either stack
/// raises a Lua error rather than writing past the stack.
void ensureStack(CopyContext& c)
{
    if (!lua_checkstack(c.destination, 8) || !lua_checkstack(c.source, 8))
        luaL_error(c.destination, "qz::script::LuaState::copyFrom - values nested too deeply");
}

bool pushVisited(CopyContext& c, const void* address)
{
    const auto found = c.visited.find(address);
    if (found == c.visited.end())
        return false;
    lua_rawgeti(c.destination, c.duplicatesIndex, static_cast<int>(found->second));
    return true;
}

/// Records the destination value on top as the copy of the source object at address.
void recordVisit(CopyContext& c, const void* address)
{
    const auto slot = static_cast<std::uint32_t>(c.visited.size());
    if (c.visited.emplace(address, slot).second)
    {
        lua_pushvalue(c.destination, -1);
        lua_rawseti(c.destination, c.duplicatesIndex, static_cast<int>(slot));
    }
}

/// Merges the source table into an existing destination table, once per source table.
void mergeTable(CopyContext& c, int sourceIndex, int destinationIndex)
{
    const void* address = lua_topointer(c.source, sourceIndex);
    if (c.visited.count(address) != 0)
        return;
    lua_pushvalue(c.destination, destinationIndex);
    recordVisit(c, address);
    lua_pop(c.destination, 1);
    copyTableContents(c, sourceIndex, destinationIndex);
}

/// Gives the destination value the copy of the source metatable at sourceMetatable; in
/// merge mode an existing destination metatable takes the source's entries instead.
void attachMetatable(CopyContext& c, int sourceMetatable, int destinationIndex)
{
    if (c.merge && lua_getmetatable(c.destination, destinationIndex))
        mergeTable(c, sourceMetatable, lua_gettop(c.destination));
    else
        copyValue(c, sourceMetatable);
    lua_setmetatable(c.destination, destinationIndex);
}

void copyEnvironment(CopyContext& c, int sourceIndex, int destinationIndex)
{
    lua_getfenv(c.source, sourceIndex);
    if (!lua_isnil(c.source, -1))
    {
        copyValue(c, lua_gettop(c.source));
        if (lua_setfenv(c.destination, destinationIndex) == 0)
            lua_pop(c.destination, 1);
    }
    lua_pop(c.source, 1);
}

void copyCFunction(CopyContext& c, int sourceIndex)
{
    const lua_CFunction function = lua_tocfunction(c.source, sourceIndex);
    int count = 0;
    while (lua_getupvalue(c.source, sourceIndex, count + 1) != nullptr)
    {
        ++count;
        copyValue(c, lua_gettop(c.source));
        lua_pop(c.source, 1);
    }
    lua_pushcclosure(c.destination, function, count);
    recordVisit(c, lua_topointer(c.source, sourceIndex));
    copyEnvironment(c, sourceIndex, lua_gettop(c.destination));
}

void copyLuaFunction(CopyContext& c, int sourceIndex)
{
    c.chunk.clear();
    lua_pushvalue(c.source, sourceIndex);
    const int dumped = lua_dump(c.source, &writeChunk, &c.chunk);
    lua_pop(c.source, 1);
    if (dumped != 0)
        luaL_error(c.destination, "qz::script::LuaState::copyFrom - a function could not be dumped");
    ChunkReader reader{&c.chunk, false};
    if (lua_load(c.destination, &readChunk, &reader, CHUNK_NAME) != 0)
        lua_error(c.destination);
    const int function = lua_gettop(c.destination);
    recordVisit(c, lua_topointer(c.source, sourceIndex));
    // A loaded chunk has fresh upvalues of its own: values are copied, sharing between
    // functions is not.
    for (int i = 1; lua_getupvalue(c.source, sourceIndex, i) != nullptr; ++i)
    {
        copyValue(c, lua_gettop(c.source));
        if (lua_setupvalue(c.destination, function, i) == nullptr)
            lua_pop(c.destination, 1);
        lua_pop(c.source, 1);
    }
    copyEnvironment(c, sourceIndex, function);
}

void copyUserdata(CopyContext& c, int sourceIndex)
{
    const std::size_t length = lua_objlen(c.source, sourceIndex);
    void* bytes = lua_newuserdata(c.destination, length);
    if (length != 0)
        std::memcpy(bytes, lua_touserdata(c.source, sourceIndex), length);
    recordVisit(c, lua_topointer(c.source, sourceIndex));
    if (!lua_getmetatable(c.source, sourceIndex))
        return;
    // A metatable of its own without "__gc": the copy must never run the source's finaliser
    // on bytes it does not own.
    lua_newtable(c.destination);
    copyTableContents(c, lua_gettop(c.source), lua_gettop(c.destination));
    lua_pushliteral(c.destination, "__gc");
    lua_pushnil(c.destination);
    lua_rawset(c.destination, -3);
    lua_setmetatable(c.destination, -2);
    lua_pop(c.source, 1);
}

/// Pushes the copy of the source value at sourceIndex (absolute) onto the destination.
void copyValue(CopyContext& c, int sourceIndex)
{
    ensureStack(c);
    const int type = lua_type(c.source, sourceIndex);
    if ((type == LUA_TTABLE || type == LUA_TFUNCTION || type == LUA_TUSERDATA) &&
        pushVisited(c, lua_topointer(c.source, sourceIndex)))
        return;
    switch (type)
    {
    case LUA_TBOOLEAN:
        lua_pushboolean(c.destination, lua_toboolean(c.source, sourceIndex));
        break;
    case LUA_TNUMBER:
        lua_pushnumber(c.destination, lua_tonumber(c.source, sourceIndex));
        break;
    case LUA_TLIGHTUSERDATA:
        lua_pushlightuserdata(c.destination, lua_touserdata(c.source, sourceIndex));
        break;
    case LUA_TSTRING:
    {
        // By length: texts may hold zero bytes.
        std::size_t length = 0;
        const char* text = lua_tolstring(c.source, sourceIndex, &length);
        lua_pushlstring(c.destination, text, length);
        break;
    }
    case LUA_TTABLE:
        lua_newtable(c.destination);
        recordVisit(c, lua_topointer(c.source, sourceIndex));
        copyTableContents(c, sourceIndex, lua_gettop(c.destination));
        return;
    case LUA_TFUNCTION:
        if (lua_iscfunction(c.source, sourceIndex))
            copyCFunction(c, sourceIndex);
        else
            copyLuaFunction(c, sourceIndex);
        break;
    case LUA_TUSERDATA:
        copyUserdata(c, sourceIndex);
        return;
    case LUA_TNIL:
        lua_pushnil(c.destination);
        break;
    default:
        // Threads are not carried over: they read as nil, so table entries holding one
        // are left out.
        lua_pushnil(c.destination);
        return;
    }
    if (lua_getmetatable(c.source, sourceIndex))
    {
        attachMetatable(c, lua_gettop(c.source), lua_gettop(c.destination));
        lua_pop(c.source, 1);
    }
}

void copyTableContents(CopyContext& c, int sourceIndex, int destinationIndex)
{
    ensureStack(c);
    lua_pushnil(c.source);
    while (lua_next(c.source, sourceIndex) != 0)
    {
        const int value = lua_gettop(c.source);
        const int key = value - 1;
        bool done = false;
        if (c.merge)
        {
            if (lua_isuserdata(c.source, value))
                done = true;
            else if (lua_type(c.source, key) == LUA_TSTRING && lua_type(c.source, value) == LUA_TTABLE)
            {
                std::size_t length = 0;
                const char* name = lua_tolstring(c.source, key, &length);
                lua_pushlstring(c.destination, name, length);
                lua_rawget(c.destination, destinationIndex);
                if (lua_istable(c.destination, -1))
                {
                    mergeTable(c, value, lua_gettop(c.destination));
                    done = true;
                }
                lua_pop(c.destination, 1);
            }
        }
        if (!done)
        {
            copyValue(c, key);
            if (lua_isnil(c.destination, -1))
                lua_pop(c.destination, 1);
            else
            {
                copyValue(c, value);
                lua_rawset(c.destination, destinationIndex);
            }
        }
        lua_pop(c.source, 1);
    }
    if (lua_getmetatable(c.source, sourceIndex))
    {
        attachMetatable(c, lua_gettop(c.source), destinationIndex);
        lua_pop(c.source, 1);
    }
}

/// Copies the entries of the destination's registry that belong to the destination itself
/// into the new registry at index: numbered slots (the references it holds and luaL_ref's
/// free list), light-userdata keys (the engine's class tables, watches and saved traceback)
/// and its file metatable "FILE*", which io's finalisers look up.
void keepOwnRegistryEntries(lua_State* L, int registry)
{
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0)
    {
        const int keyType = lua_type(L, -2);
        const bool own = keyType == LUA_TNUMBER || keyType == LUA_TLIGHTUSERDATA ||
                         (keyType == LUA_TSTRING && std::strcmp(lua_tostring(L, -2), "FILE*") == 0);
        if (own)
        {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, registry);
        }
        else
        {
            lua_pop(L, 1);
        }
    }
}

void copyRegistryEntry(CopyContext& c, const char* name, int registry)
{
    lua_pushstring(c.source, name);
    lua_rawget(c.source, LUA_REGISTRYINDEX);
    lua_pushstring(c.destination, name);
    copyValue(c, lua_gettop(c.source));
    lua_rawset(c.destination, registry);
    lua_pop(c.source, 1);
}

/// The walk, run protected on the destination; the context comes as light userdata.
int copyProtected(lua_State* L)
{
    CopyContext& c = *static_cast<CopyContext*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    lua_newtable(L);
    c.duplicatesIndex = lua_gettop(L);
    lua_pushstring(L, DUPLICATES_NAME);
    lua_pushvalue(L, c.duplicatesIndex);
    lua_rawset(L, LUA_GLOBALSINDEX);
    // The destination's own way to its LuaState, put back after the globals are copied.
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_STATE_GLOBAL);
    const int ownLuaState = lua_gettop(L);

    // References to the source's own registry and globals land on the destination's.
    if (!c.merge)
    {
        lua_createtable(L, static_cast<int>(c.marks.size()), 2);
        keepOwnRegistryEntries(L, lua_gettop(L));
    }
    else
    {
        lua_pushvalue(L, LUA_REGISTRYINDEX);
    }
    const int registry = lua_gettop(L);
    recordVisit(c, lua_topointer(c.source, LUA_REGISTRYINDEX));
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    recordVisit(c, lua_topointer(c.source, LUA_GLOBALSINDEX));
    lua_pop(L, 1);

    if (!c.merge)
    {
        for (std::size_t i = 0; i < c.marks.size(); ++i)
        {
            if (c.marks[i] != 1)
                continue;
            // A slot the destination uses itself stays the destination's.
            lua_rawgeti(L, registry, static_cast<int>(i + 1));
            const bool taken = !lua_isnil(L, -1);
            lua_pop(L, 1);
            if (taken)
            {
                c.marks[i] = 0;
                continue;
            }
            ensureStack(c);
            lua_rawgeti(c.source, LUA_REGISTRYINDEX, static_cast<int>(i + 1));
            copyValue(c, lua_gettop(c.source));
            lua_rawseti(L, registry, static_cast<int>(i + 1));
            lua_pop(c.source, 1);
        }
        copyRegistryEntry(c, "_LOADED", registry);
        lua_getfield(L, registry, "FILE*");
        const bool hasFiles = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!hasFiles)
            copyRegistryEntry(c, "FILE*", registry);
        lua_pushvalue(L, registry);
        lua_replace(L, LUA_REGISTRYINDEX);
    }

    copyTableContents(c, LUA_GLOBALSINDEX, LUA_GLOBALSINDEX);
    if (!lua_isnil(L, ownLuaState))
    {
        lua_pushstring(L, LUA_STATE_GLOBAL);
        lua_pushvalue(L, ownLuaState);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }
    return 0;
}

int collectGarbage(lua_State* L)
{
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

/// A full collection run protected: a finaliser that fails is logged and the rest of the
/// program goes on.
void collectProtected(lua_State* L)
{
    if (lua_cpcall(L, &collectGarbage, nullptr) == 0)
        return;
    const char* message = lua_tostring(L, -1);
    ScriptLog::error(COPY_SOURCE, "A finaliser failed: ", message != nullptr ? message : "(no message)");
    lua_pop(L, 1);
}

} // namespace

void LuaState::copyFrom(lua_State* source, bool merge)
{
    lua_State* const destination = m_luaState;
    const int sourceTop = lua_gettop(source);
    collectProtected(source);

    int status = 0;
    {
        CopyContext context;
        context.source = source;
        context.destination = destination;
        context.merge = merge;
        context.visited.max_load_factor(1.0f);
        context.visited.rehash(11);
        SharedLuaStateData* shared = SharedLuaStateData::getInstance();
        if (!merge)
            context.marks = shared->getRegistryMarks(source);
        status = lua_cpcall(destination, &copyProtected, &context);
        if (status == 0 && !merge)
        {
            // The destination's own marked slots stay marked beside the copied ones.
            std::vector<std::uint32_t> marks = shared->getRegistryMarks(destination);
            if (marks.size() < context.marks.size())
                marks.resize(context.marks.size(), 0);
            for (std::size_t i = 0; i < context.marks.size(); ++i)
                marks[i] |= context.marks[i];
            shared->setRegistryMarks(destination, marks);
        }
        lua_settop(source, sourceTop);
    }

    // Raw: the copied globals may have a metatable of their own.
    lua_pushstring(destination, DUPLICATES_NAME);
    lua_pushnil(destination);
    lua_rawset(destination, LUA_GLOBALSINDEX);
    if (status != 0)
        lua_error(destination); // the error message is on top; nothing above owns memory
    collectProtected(destination);
    // A full collection restarts Lua's collector; this class keeps it stopped.
    lua_gc(destination, LUA_GCSTOP, 0);
}

} // namespace qz::script
