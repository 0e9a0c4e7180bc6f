#include "qz/engine/base/treebase/LuaObjectTreeNodeVector.h"

#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treebase/TreeIteratorLua.h"

namespace qz::engine::base::treebase {

bool LuaObjectTreeNodeVectorIterator::takeFrom(const qz::script::ScriptObject& containerReference)
{
    return LuaTemplatedIterator::takeFrom<IObjectTreeNode*>(
        containerReference, LuaObjectTreeNodeVector::TYPE_ID,
        [](const IObjectTreeNode* node) { return TreeNodeHandle(node); });
}

IObjectTreeNode* LuaObjectTreeNodeVectorIterator::nextNode()
{
    for (;;)
    {
        const TreeNodeHandle handle = next();
        if (handle.isEmpty())
            return nullptr;
        if (IObjectTreeNode* node = handle.resolve())
            return node;
    }
}

void LuaObjectTreeNodeVectorIterator::pushNext(lua_State* L)
{
    AbstractEditableObjectTreeNode::pushNode(L, nextNode());
}

qz::script::ScriptClass& LuaObjectTreeNodeVectorIterator::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "ObjectTreeNodeVectorIterator", nullptr,
                                               &detail::destroyIterator<LuaObjectTreeNodeVectorIterator>);
    return scriptClass;
}

void LuaObjectTreeNodeVectorIterator::registerToLua(lua_State* L)
{
    detail::registerIteratorClass<LuaObjectTreeNodeVectorIterator>(L, "ObjectTreeNodeVectorIterator");
}

void LuaObjectTreeNodeVectorIterator::pushIterator(lua_State* L, qz::container::Vector<IObjectTreeNode*>& nodes)
{
    detail::pushIteratorOver<LuaObjectTreeNodeVectorIterator, LuaObjectTreeNodeVector>(L, nodes);
}

} // namespace qz::engine::base::treebase
