#pragma once

#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"

namespace qz::script {
class LuaState;
class ScriptObject;
} // namespace qz::script

namespace qz::engine {

/// A tree node that takes no children and works in a Lua state of its own choosing: the
/// common part of the small objects through which scripts reach the engine's services.
/// Not a reflected class of its own; its subclasses name AbstractEditableObjectTreeNode
/// as their reflected parent.
class ChildlessTreeNode : public qz::engine::base::treebase::AbstractEditableObjectTreeNode
{
public:
    ChildlessTreeNode(qz::engine::base::EnvHolderBase* environment, qz::script::LuaState* luaState);

    /// Refused: false.
    bool addChild(qz::engine::base::treebase::IObjectTreeNode* child) override;
    bool removeChild(qz::engine::base::treebase::IObjectTreeNode* child) override;
    qz::lang::SharedPointer<qz::engine::base::treebase::IConstObjectTreeNodeIterator> getChildIterator()
        const override;
    qz::lang::SharedPointer<qz::engine::base::treebase::IObjectTreeNodeIterator> getChildIterator() override;
    std::int32_t getNumChildren() const override;
    /// The state given at construction.
    qz::script::LuaState* getLuaState() const override;

    /// The node's Lua value in its state, or nil without a state; for the Lua globals the
    /// application makes of it.
    qz::script::ScriptObject getLuaValue();

protected:
    qz::script::LuaState* m_luaState;
};

/// Calls function in a protected call with the arguments that push places on the stack
/// (it returns their count); an error is caught and reported by the state's error handler
/// and ends only this call. Nothing happens when the value is not a function. The function
/// stays on the stack during the call, so it may drop its own registration meanwhile.
template <typename Push>
void callProtected(const qz::script::ScriptObject& function, Push&& push);

} // namespace qz::engine

#include "qz/script/LuaState.h"
#include "qz/script/ScriptObject.h"

#include <lua.hpp>

namespace qz::engine {

template <typename Push>
void callProtected(const qz::script::ScriptObject& function, Push&& push)
{
    lua_State* L = function.getState();
    if (L == nullptr)
        return;
    const int top = lua_gettop(L);
    lua_pushcfunction(L, &qz::script::LuaState::luaErrorHandler);
    function.push(L);
    if (lua_isfunction(L, -1))
    {
        const int argumentCount = push(L);
        lua_pcall(L, argumentCount, 0, top + 1);
    }
    lua_settop(L, top);
}

} // namespace qz::engine
