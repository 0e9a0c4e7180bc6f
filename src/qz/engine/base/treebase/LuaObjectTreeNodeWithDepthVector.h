#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/treebase/TreeNodeWithDepthPair.h"
#include "qz/script/LuaTemplatedIterator.h"
#include "qz/script/TemplatedVectorLuaContainer.h"

#include <cstdint>

struct lua_State;

namespace qz::engine::base::treebase {

/// A vector of nodes with their depths shown to Lua, type id "VOTD".
class LuaObjectTreeNodeWithDepthVector : public qz::script::TemplatedVectorLuaContainer<TreeNodeWithDepthPair>
{
public:
    static constexpr std::uint32_t TYPE_ID = objectbase::makeClassId("VOTD");

    using TemplatedVectorLuaContainer::TemplatedVectorLuaContainer;

    std::uint32_t getTypeId() const override { return TYPE_ID; }
};

/// The script's iterator over a "VOTD" container ("ObjectTreeNodeWithDepthVectorIterator"):
/// each "next" gives a new Lua-owned pair. Pairs whose node was deleted before the script
/// reaches them are passed over.
class LuaObjectTreeNodeWithDepthVectorIterator : public qz::script::LuaTemplatedIterator<TreeNodeWithDepthPair>
{
public:
    explicit LuaObjectTreeNodeWithDepthVectorIterator(lua_State* L)
        : LuaTemplatedIterator(L, TreeNodeWithDepthPair())
    {
    }

    bool takeFrom(const qz::script::ScriptObject& containerReference);
    /// The next pair whose node still exists (or that never had one), or the end pair.
    TreeNodeWithDepthPair nextPair();
    /// Pushes the next element, or nil at the end ("next" in Lua).
    void pushNext(lua_State* L);

    qz::script::ScriptClass& getLuaClass() const override { return getScriptClass(); }
    static qz::script::ScriptClass& getScriptClass();
    static void registerToLua(lua_State* L);
    static void pushIterator(lua_State* L, qz::container::Vector<TreeNodeWithDepthPair>& pairs);
};

} // namespace qz::engine::base::treebase
