#pragma once

#include <cstdint>

namespace qz::engine::base::treebase {
class IObjectTreeNode;
}

namespace qz::engine::base::treewalker {

class TreeWalkerDepthIterator;
class TreeWalkerIterator;
class TreeWalkerMultiThreaded;
namespace filter {
class IWalkerThreadFilter;
}

/// A walk as the filtering module runs it: a multi-threaded walker that reports parents
/// before children (ancestors included on request) with siblings in their natural order,
/// and an iterator (or depth iterator) over it. The walk has run when construction ends.
class TreeWalkHandle
{
public:
    TreeWalkHandle(treebase::IObjectTreeNode* root, const filter::IWalkerThreadFilter* filter, void* context,
                   bool includeAncestors, std::int32_t depthBudget, bool withDepth);
    /// Deletes the iterator, then the walker.
    ~TreeWalkHandle();

    TreeWalkHandle(const TreeWalkHandle&) = delete;
    TreeWalkHandle& operator=(const TreeWalkHandle&) = delete;

    /// The iterator; the depth iterator too when made with depth.
    TreeWalkerIterator* getIterator() const;
    /// Null unless made with depth.
    TreeWalkerDepthIterator* getDepthIterator() const { return m_depthIterator; }

private:
    TreeWalkerMultiThreaded* m_walker;
    TreeWalkerIterator* m_iterator = nullptr;
    TreeWalkerDepthIterator* m_depthIterator = nullptr;
};

} // namespace qz::engine::base::treewalker
