#pragma once

#include "qz/engine/base/treebase/TreeNodeHandle.h"

#include <cstdint>

struct lua_State;

namespace qz::script {
class ScriptClass;
}

namespace qz::engine::base::treebase {

class IObjectTreeNode;

/// A node with its depth below the start of a walk: the element of the node lists that tree
/// walks hand to scripts. Scripts may keep a pair across frames, so the node is held by
/// handle: a node deleted meanwhile reads as null.
class TreeNodeWithDepthPair
{
public:
    /// No node, depth -1: the value that ends a walk's list.
    TreeNodeWithDepthPair() = default;
    TreeNodeWithDepthPair(const IObjectTreeNode* node, std::int32_t depth) : m_node(node), m_depth(depth) {}

    /// The node while it still exists; null for no node or a deleted one.
    IObjectTreeNode* getTreeNode() const { return m_node.resolve(); }
    std::int32_t getDepth() const { return m_depth; }
    const TreeNodeHandle& getHandle() const { return m_node; }
    /// The pair made by default (or from no node with depth -1).
    bool isEnd() const { return m_node.isEmpty() && m_depth == -1; }

    /// The global Lua class "TreeNodeWithDepthPair".
    static qz::script::ScriptClass& getScriptClass();
    /// Registers the class with "getTreeNode" and "getDepth" unless the global of its name
    /// is already set in L.
    static void registerToLua(lua_State* L);

private:
    TreeNodeHandle m_node;
    std::int32_t m_depth = -1;
};

} // namespace qz::engine::base::treebase
