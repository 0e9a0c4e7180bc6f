#include "qz/engine/base/treebase/TreeIteratorLua.h"

#include <lua.hpp>

namespace qz::engine::base::treebase::detail {

bool hasLuaGlobal(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return present;
}

} // namespace qz::engine::base::treebase::detail
