#include "qz/gameplay/CollisionBitSet.h"

#include "qz/container/BitSetTypeManager.h"
#include "qz/container/Vector.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/string/DynamicString.h"

#include <lua.hpp>

#include <cmath>

namespace qz::gameplay {

void renameCollisionBitSet(lua_State* L, int index, qz::container::BitSetTypeManager& manager)
{
    const qz::string::DynamicString typeName(GAMEPLAY_COLLISION_BIT_SET);
    if (manager.findTypeByName(typeName) == nullptr || !lua_istable(L, index))
        return;
    if (index < 0 && index > LUA_REGISTRYINDEX)
        index = lua_gettop(L) + index + 1;
    qz::container::Vector<qz::string::DynamicString> names;
    for (std::uint32_t i = 0; i < NAMED_COLLISION_BITS; ++i)
        names.pushBack(qz::string::DynamicString());
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        const int keyType = lua_type(L, -2);
        if ((keyType == LUA_TSTRING || keyType == LUA_TNUMBER) && lua_isnumber(L, -1))
        {
            const float bit = std::trunc(static_cast<float>(lua_tonumber(L, -1)));
            if (bit >= 0.0f && bit < static_cast<float>(NAMED_COLLISION_BITS))
            {
                // A copy of the key: converting a number key in place would upset the walk.
                lua_pushvalue(L, -2);
                names[static_cast<std::uint32_t>(bit)] = qz::string::DynamicString(lua_tostring(L, -1));
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 1);
    }
    manager.setBitNames(typeName, names);
}

int renameCollisionBitSetForLua(lua_State* L)
{
    const int received = lua_gettop(L);
    if (received != 1)
        return qz::script::raiseArgumentCountError(L, 1, received);
    if (qz::container::BitSetTypeManager* manager = qz::container::BitSetTypeManager::getInstance())
        renameCollisionBitSet(L, 1, *manager);
    return 0;
}

void registerCollisionLua(lua_State* L)
{
    qz::script::registerGlobalFunction(L, "gameplay.Collision.renameCollisionBitSet", nullptr, 0,
                                       &renameCollisionBitSetForLua);
}

} // namespace qz::gameplay
