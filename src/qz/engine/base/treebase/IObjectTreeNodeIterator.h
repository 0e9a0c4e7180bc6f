#pragma once

namespace qz::engine::base::treebase {

class IObjectTreeNode;

/// Steps through the children of a node. Handed out inside a shared handle by
/// getChildIterator; the last handle deletes it.
class IObjectTreeNodeIterator
{
public:
    virtual ~IObjectTreeNodeIterator() = default;

    /// The next child, or null after the last one.
    virtual IObjectTreeNode* next() = 0;
};

} // namespace qz::engine::base::treebase
