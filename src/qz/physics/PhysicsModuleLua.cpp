// The script functions of PhysicsModule: the collision-group table setters and the masses
// of the mass classes.

#include "qz/physics/PhysicsModule.h"

#include "qz/engine/component/AbstractPhysicsComponent.h"
#include "qz/engine/component/MassInfo.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/ScriptLog.h"

#include <lua.hpp>

#include <cstring>
#include <string>

namespace qz::physics {

namespace {

using qz::engine::base::treebase::AbstractEditableObjectTreeNode;

/// (module, CollisionGroup, table): raises the argument errors, else writes the row.
int setGroupRow(lua_State* L, bool reports)
{
    const int received = lua_gettop(L);
    if (received != 3)
        return qz::script::raiseArgumentCountError(L, 3, received);
    auto* module = dynamic_cast<PhysicsModule*>(AbstractEditableObjectTreeNode::toNode(L, 1, false));
    if (module == nullptr)
        return qz::script::raiseArgumentTypeError(L, 1, 1);
    std::int32_t group = 0;
    if (!qz::engine::base::EnumType<qz::engine::component::AbstractPhysicsComponent::CollisionGroup>::getInfo().readFromLua(L, 2, group))
        return qz::script::raiseArgumentTypeError(L, 2, 2);
    if (!lua_istable(L, 3))
        return qz::script::raiseArgumentTypeError(L, 3, 3);
    module->getGroupTables().setRowFromLua(L, static_cast<std::uint32_t>(group), 3, reports);
    return 0;
}

} // namespace

int PhysicsModule::setGroupCollisionsForLua(lua_State* L)
{
    return setGroupRow(L, false);
}

int PhysicsModule::setGroupContactReportsForLua(lua_State* L)
{
    return setGroupRow(L, true);
}

int PhysicsModule::setMassForLua(lua_State* L)
{
    const int received = lua_gettop(L);
    if (received != 1)
        return qz::script::raiseArgumentCountError(L, 1, received);
    if (!lua_istable(L, 1))
        return qz::script::raiseArgumentTypeError(L, 1, 1);
    bool named = false;
    lua_Integer massClass = -1;
    lua_Number mass = 0.0;
    lua_pushnil(L);
    while (lua_next(L, 1) != 0)
    {
        // Only string keys count; lua_tostring on a number key would change it in place.
        if (lua_type(L, -2) == LUA_TSTRING)
        {
            const char* key = lua_tostring(L, -2);
            if (std::strcmp(key, "num") == 0)
                massClass = lua_isnumber(L, -1) ? lua_tointeger(L, -1) : -1;
            else if (std::strcmp(key, "numericMass") == 0)
                mass = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0.0;
            else if (std::strcmp(key, "name") == 0)
                named = lua_type(L, -1) == LUA_TSTRING;
            else if (key[0] != '\0')
            {
                const std::string quoted = std::string("\"") + key + "\"";
                qz::script::ScriptLog::warning("qz::physics::setMass", "Encountered an unsupported key ",
                                               quoted.c_str(), " value, while setting physics mass.");
            }
        }
        lua_pop(L, 1);
    }
    using qz::engine::component::MassInfo;
    if (named && massClass >= 0 && massClass < static_cast<lua_Integer>(MassInfo::CLASS_COUNT))
        MassInfo::getInstance()->setClassMass(static_cast<float>(mass), static_cast<std::int32_t>(massClass));
    return 0;
}

} // namespace qz::physics
