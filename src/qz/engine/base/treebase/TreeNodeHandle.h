#pragma once

#include "qz/engine/base/handle/UH.h"

#include <memory>

namespace qz::engine::base::objectbase {
struct ObjectManagerLink;
}

namespace qz::engine::base::treebase {

class IObjectTreeNode;

/// How something that lives across frames (a script's iterator, a pair kept in Lua) refers
/// to a tree node: by its handle and the object manager of its environment, resolved at
/// each use. A node deleted meanwhile resolves to null instead of to freed memory. A node
/// that has no handle, or no manager, cannot be found again and resolves to null.
class TreeNodeHandle
{
public:
    TreeNodeHandle() = default;
    /// The node's handle and its environment's manager; a null node gives an empty handle.
    explicit TreeNodeHandle(const IObjectTreeNode* node);

    /// The node while it is still registered under the handle; null otherwise.
    IObjectTreeNode* resolve() const;
    handle::UH getUH() const { return m_uh; }
    /// Whether the handle was made from no node at all.
    bool isEmpty() const { return m_uh == handle::UH_NONE && m_manager == nullptr; }

private:
    handle::UH m_uh;
    /// The manager's link, not the manager: a handle kept past its manager reads as gone.
    std::shared_ptr<const objectbase::ObjectManagerLink> m_manager;
};

} // namespace qz::engine::base::treebase
