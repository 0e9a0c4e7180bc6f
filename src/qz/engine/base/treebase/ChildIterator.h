#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treebase/TreeNodeHandle.h"

#include <cstdint>

struct lua_State;

namespace qz::script {
class ScriptClass;
}

namespace qz::engine::base::treebase {

class IObjectTreeNode;

/// A script's walk over the children of a node ("ChildIterator" in Lua). Scripts may keep
/// it across frames, so it takes the children's handles when it is made, in order, and
/// resolves each when it is reached: children deleted meanwhile are passed over, and the
/// parent's own deletion leaves nothing dangling.
class ChildIterator
{
public:
    /// The children the node's iterator gives now; a null node gives none.
    explicit ChildIterator(IObjectTreeNode* node);

    /// The next child that still exists, or null at the end.
    IObjectTreeNode* next();

    static qz::script::ScriptClass& getScriptClass();
    /// Registers "ChildIterator" with "next" unless the global of its name is set in L.
    static void registerToLua(lua_State* L);
    /// Pushes a new, Lua-owned iterator over node's children.
    static void pushToLua(lua_State* L, IObjectTreeNode* node);

private:
    qz::container::Vector<TreeNodeHandle> m_children;
    std::uint32_t m_position = 0;
};

} // namespace qz::engine::base::treebase
