#include "qz/engine/base/EnumObjectProperty.h"

#include "qz/script/ScriptObject.h"

#include <lua.hpp>

namespace qz::engine::base::detail {

bool setEnumFromLua(ObjectProperty& property, treebase::IObjectTreeNode* obj, const qz::script::ScriptObject& value,
                    const EnumTypeInfo& type)
{
    lua_State* L = value.getState();
    if (L == nullptr)
        return false;
    value.push(L);
    std::int32_t converted = 0;
    const bool accepted = type.readFromLua(L, lua_gettop(L), converted);
    lua_pop(L, 1);
    if (accepted)
        property.setInt(obj, converted);
    return accepted;
}

void pushEnumToLua(const ObjectProperty& property, const treebase::IObjectTreeNode* obj, lua_State* L,
                   const EnumTypeInfo& type)
{
    type.pushConstant(L, property.getInt(obj));
}

} // namespace qz::engine::base::detail
