#include "qz/engine/ChildlessTreeNode.h"

#include "qz/container/Vector.h"
#include "qz/engine/base/treebase/NodeChildVector.h"
#include "qz/script/LuaState.h"

#include <lua.hpp>

namespace qz::engine {

namespace treebase = qz::engine::base::treebase;

namespace {

const qz::container::Vector<treebase::IObjectTreeNode*>& noChildren()
{
    static const qz::container::Vector<treebase::IObjectTreeNode*> empty;
    return empty;
}

} // namespace

ChildlessTreeNode::ChildlessTreeNode(qz::engine::base::EnvHolderBase* environment, qz::script::LuaState* luaState)
    : AbstractEditableObjectTreeNode(environment), m_luaState(luaState)
{
}

bool ChildlessTreeNode::addChild(treebase::IObjectTreeNode* /*child*/)
{
    return false;
}

bool ChildlessTreeNode::removeChild(treebase::IObjectTreeNode* /*child*/)
{
    return false;
}

qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> ChildlessTreeNode::getChildIterator() const
{
    return treebase::makeConstChildIterator(noChildren());
}

qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> ChildlessTreeNode::getChildIterator()
{
    return treebase::makeChildIterator(noChildren());
}

std::int32_t ChildlessTreeNode::getNumChildren() const
{
    return 0;
}

qz::script::LuaState* ChildlessTreeNode::getLuaState() const
{
    return m_luaState;
}

qz::script::ScriptObject ChildlessTreeNode::getLuaValue()
{
    lua_State* L = m_luaState != nullptr ? m_luaState->getLuaState() : nullptr;
    if (L == nullptr)
        return qz::script::ScriptObject();
    return getScriptObject(L);
}

} // namespace qz::engine
