#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/treebase/TreeNodeHandle.h"
#include "qz/script/LuaTemplatedIterator.h"
#include "qz/script/TemplatedVectorLuaContainer.h"

#include <cstdint>

struct lua_State;

namespace qz::engine::base::treebase {

class IObjectTreeNode;

/// A vector of tree nodes shown to Lua, type id "VOTN": how a walk's result reaches a
/// script's iterator.
class LuaObjectTreeNodeVector : public qz::script::TemplatedVectorLuaContainer<IObjectTreeNode*>
{
public:
    static constexpr std::uint32_t TYPE_ID = objectbase::makeClassId("VOTN");

    using TemplatedVectorLuaContainer::TemplatedVectorLuaContainer;

    std::uint32_t getTypeId() const override { return TYPE_ID; }
};

/// The script's iterator over a "VOTN" container ("ObjectTreeNodeVectorIterator"). It keeps
/// the nodes' handles, not the nodes: a node deleted before the script reaches it is passed
/// over.
class LuaObjectTreeNodeVectorIterator : public qz::script::LuaTemplatedIterator<TreeNodeHandle>
{
public:
    explicit LuaObjectTreeNodeVectorIterator(lua_State* L) : LuaTemplatedIterator(L, TreeNodeHandle()) {}

    /// Takes the nodes of the container in containerReference (see LuaTemplatedIterator).
    bool takeFrom(const qz::script::ScriptObject& containerReference);
    /// The next node that still exists, or null at the end.
    IObjectTreeNode* nextNode();
    /// Pushes the next element, or nil at the end ("next" in Lua).
    void pushNext(lua_State* L);

    qz::script::ScriptClass& getLuaClass() const override { return getScriptClass(); }
    static qz::script::ScriptClass& getScriptClass();
    /// Registers the class with "next" and "hasInitFailed" unless its global is set in L.
    static void registerToLua(lua_State* L);
    /// Hands nodes to a script: wraps them in a container, builds an iterator from it and
    /// pushes the Lua-owned iterator. The vector is not needed afterwards.
    static void pushIterator(lua_State* L, qz::container::Vector<IObjectTreeNode*>& nodes);
};

} // namespace qz::engine::base::treebase
