#include "qz/engine/base/treebase/TreeNodeWithDepthPair.h"

#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>

namespace qz::engine::base::treebase {

namespace {

void destroyPair(void* object)
{
    delete static_cast<TreeNodeWithDepthPair*>(object);
}

const TreeNodeWithDepthPair* toPair(lua_State* L, int index)
{
    const TreeNodeWithDepthPair* pair = nullptr;
    if (!qz::script::luaToObject(L, index, 0u, false, pair, TreeNodeWithDepthPair::getScriptClass()))
        return nullptr;
    return pair;
}

/// Value shape: the pair is argument 1 and counted.
int getTreeNodeForLua(lua_State* L)
{
    const int received = lua_gettop(L);
    if (received != 1)
        return qz::script::raiseArgumentCountError(L, 1, received);
    const TreeNodeWithDepthPair* pair = toPair(L, 1);
    AbstractEditableObjectTreeNode::pushNode(L, pair != nullptr ? pair->getTreeNode() : nullptr);
    return 1;
}

/// Method shape: the pair is not counted.
int getDepthLua(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    const TreeNodeWithDepthPair* pair = toPair(L, 1);
    if (pair == nullptr)
        return qz::script::raiseInvalidObjectError(L);
    qz::script::pushValue(L, pair->getDepth());
    return 1;
}

} // namespace

qz::script::ScriptClass& TreeNodeWithDepthPair::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "TreeNodeWithDepthPair", nullptr, &destroyPair);
    return scriptClass;
}

void TreeNodeWithDepthPair::registerToLua(lua_State* L)
{
    if (qz::script::hasLuaGlobal(L, "TreeNodeWithDepthPair"))
        return;
    qz::script::ScriptClass& scriptClass = getScriptClass();
    scriptClass.registerToLua(L);
    qz::script::registerClassFunction(L, "getTreeNode", nullptr, 0, &getTreeNodeForLua, scriptClass);
    qz::script::registerClassFunction(L, "getDepth", nullptr, 0, &getDepthLua, scriptClass);
}

} // namespace qz::engine::base::treebase
