#pragma once

#include "qz/engine/base/treewalker/TreeWalkerIterator.h"

namespace qz::engine::base::treewalker {

/// A walk iterator that also tells each node's depth below the root. Meant for walks that
/// report parents before their children.
class TreeWalkerDepthIterator : public TreeWalkerIterator
{
public:
    TreeWalkerDepthIterator(treebase::IObjectTreeNode* root, const filter::IWalkerThreadFilter* filter,
                            void* context, std::int32_t depthBudget, ITreeWalker* walker = nullptr);

    /// The next node and its depth (the root 0); null with depth -1 after the last one.
    treebase::IObjectTreeNode* nextWithDepth(std::int32_t& depth);

private:
    treebase::IObjectTreeNode* m_previousNode = nullptr;
    treebase::IObjectTreeNode* m_root;
    std::int32_t m_previousDepth = -1;
};

} // namespace qz::engine::base::treewalker
