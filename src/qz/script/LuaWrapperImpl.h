#pragma once

// Inline Lua access for the .cpp files of the script bridge only: it pulls in the Lua
// headers, which the engine's public headers keep out.

#include "qz/script/ScriptClass.h"

#include <lua.hpp>

#include <cstdint>

namespace qz::script::detail {

/// toBoundObject for a value whose Lua type the caller has read already: argument readers
/// look at the type once.
inline BoundObject* toBoundObjectOfType(lua_State* L, int index, int type)
{
    if (type != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(BoundObject))
        return nullptr;
    auto* bound = static_cast<BoundObject*>(lua_touserdata(L, index));
    if ((bound->tag & BOUND_OBJECT_TAG) != BOUND_OBJECT_TAG)
        return nullptr;
    return bound;
}

/// luaToObject, inline for the method wrappers, which read an object on every call.
inline bool readObject(lua_State* L, int index, std::uint32_t forbiddenFlags, bool allowNil, void*& out,
                       const ScriptClass& scriptClass)
{
    const int type = lua_type(L, index);
    if (type == LUA_TUSERDATA || type == LUA_TLIGHTUSERDATA)
    {
        const BoundObject* bound = toBoundObjectOfType(L, index, type);
        if (bound == nullptr || (bound->tag & (forbiddenFlags | BOUND_OBJECT_TAG)) != BOUND_OBJECT_TAG ||
            !bound->scriptClass->isDerivedFrom(scriptClass))
            return false;
        // An adopted object that was already destroyed has no pointer left.
        if (bound->object == nullptr)
            return false;
        out = bound->object;
        return true;
    }
    if (allowNil && (type == LUA_TNIL || type == LUA_TNONE))
    {
        out = nullptr;
        return true;
    }
    return false;
}

} // namespace qz::script::detail
