#pragma once

#include "qz/container/Vector.h"

#include <cstdint>

namespace qz::engine::base::treebase {

class AbstractEditableObjectTreeNode;

/// The tree nodes of one environment changed since the list was last processed. A node
/// keeps its own position (getChangedListIndex), so adding and removing take constant time:
/// a node is appended when not listed, and taken out by moving the last entry into its place.
class ChangedNodeList
{
public:
    ChangedNodeList() = default;
    /// Unlists every node still listed.
    ~ChangedNodeList();

    ChangedNodeList(const ChangedNodeList&) = delete;
    ChangedNodeList& operator=(const ChangedNodeList&) = delete;

    /// Appends node unless it is listed; false when the list cannot grow.
    bool add(AbstractEditableObjectTreeNode* node);
    /// Takes node out when it is listed here.
    void remove(AbstractEditableObjectTreeNode* node);
    bool contains(const AbstractEditableObjectTreeNode* node) const;
    /// Unlists every node.
    void clear();

    std::uint32_t size() const { return m_nodes.size(); }
    AbstractEditableObjectTreeNode* at(std::uint32_t index) const { return m_nodes[index]; }

private:
    qz::container::Vector<AbstractEditableObjectTreeNode*> m_nodes;
};

} // namespace qz::engine::base::treebase
