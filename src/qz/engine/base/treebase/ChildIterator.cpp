#include "qz/engine/base/treebase/ChildIterator.h"

#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"
#include "qz/lang/SharedPointer.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>

#include <new>

namespace qz::engine::base::treebase {

namespace {

void destroyIterator(void* object)
{
    delete static_cast<ChildIterator*>(object);
}

/// Method on a writable iterator; the iterator is not counted.
int nextLua(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    ChildIterator* iterator = nullptr;
    if (!qz::script::luaToObject(L, 1, qz::script::BOUND_OBJECT_CONST, false, iterator,
                                 ChildIterator::getScriptClass()))
        return qz::script::raiseConstObjectError(L);
    // A child outside the node family reads as nil; the walk still moves past it.
    AbstractEditableObjectTreeNode::pushNode(L, iterator->next());
    return 1;
}

} // namespace

ChildIterator::ChildIterator(IObjectTreeNode* node)
{
    if (node == nullptr)
        return;
    qz::lang::SharedPointer<IObjectTreeNodeIterator> children = node->getChildIterator();
    if (!children)
        return;
    while (IObjectTreeNode* child = children->next())
        m_children.pushBack(TreeNodeHandle(child));
}

IObjectTreeNode* ChildIterator::next()
{
    while (m_position < m_children.size())
    {
        if (IObjectTreeNode* child = m_children[m_position++].resolve())
            return child;
    }
    return nullptr;
}

qz::script::ScriptClass& ChildIterator::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "ChildIterator", nullptr, &destroyIterator);
    return scriptClass;
}

void ChildIterator::registerToLua(lua_State* L)
{
    if (qz::script::hasLuaGlobal(L, "ChildIterator"))
        return;
    getScriptClass().registerToLua(L);
    qz::script::registerClassFunction(L, "next", nullptr, 0, &nextLua, getScriptClass());
}

void ChildIterator::pushToLua(lua_State* L, IObjectTreeNode* node)
{
    qz::script::pushAdoptedObject(L, new (std::nothrow) ChildIterator(node), getScriptClass());
}

} // namespace qz::engine::base::treebase
