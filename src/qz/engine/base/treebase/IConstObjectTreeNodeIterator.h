#pragma once

namespace qz::engine::base::treebase {

class IObjectTreeNode;

/// The read-only form of IObjectTreeNodeIterator.
class IConstObjectTreeNodeIterator
{
public:
    virtual ~IConstObjectTreeNodeIterator() = default;

    /// The next child, or null after the last one.
    virtual const IObjectTreeNode* next() = 0;
};

} // namespace qz::engine::base::treebase
