#include "qz/engine/base/treebase/LuaObjectTreeNodeWithDepthVector.h"

#include "qz/engine/base/treebase/TreeIteratorLua.h"

#include <lua.hpp>

#include <new>

namespace qz::engine::base::treebase {

bool LuaObjectTreeNodeWithDepthVectorIterator::takeFrom(const qz::script::ScriptObject& containerReference)
{
    return LuaTemplatedIterator::takeFrom<TreeNodeWithDepthPair>(
        containerReference, LuaObjectTreeNodeWithDepthVector::TYPE_ID,
        [](const TreeNodeWithDepthPair& pair) { return pair; });
}

TreeNodeWithDepthPair LuaObjectTreeNodeWithDepthVectorIterator::nextPair()
{
    for (;;)
    {
        TreeNodeWithDepthPair pair = next();
        // A pair that named a node which is gone is passed over; one that never named a
        // node is handed on as it is.
        if (pair.isEnd() || pair.getHandle().isEmpty() || pair.getTreeNode() != nullptr)
            return pair;
    }
}

void LuaObjectTreeNodeWithDepthVectorIterator::pushNext(lua_State* L)
{
    const TreeNodeWithDepthPair pair = nextPair();
    if (pair.isEnd())
    {
        lua_pushnil(L);
        return;
    }
    // A new value each time: a pair the script keeps is not changed by later calls.
    qz::script::pushAdoptedObject(L, new (std::nothrow) TreeNodeWithDepthPair(pair),
                                  TreeNodeWithDepthPair::getScriptClass());
}

qz::script::ScriptClass& LuaObjectTreeNodeWithDepthVectorIterator::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "ObjectTreeNodeWithDepthVectorIterator", nullptr,
                                               &detail::destroyIterator<LuaObjectTreeNodeWithDepthVectorIterator>);
    return scriptClass;
}

void LuaObjectTreeNodeWithDepthVectorIterator::registerToLua(lua_State* L)
{
    detail::registerIteratorClass<LuaObjectTreeNodeWithDepthVectorIterator>(L,
                                                                            "ObjectTreeNodeWithDepthVectorIterator");
}

void LuaObjectTreeNodeWithDepthVectorIterator::pushIterator(lua_State* L,
                                                            qz::container::Vector<TreeNodeWithDepthPair>& pairs)
{
    detail::pushIteratorOver<LuaObjectTreeNodeWithDepthVectorIterator, LuaObjectTreeNodeWithDepthVector>(L, pairs);
}

} // namespace qz::engine::base::treebase
