#include "qz/engine/base/treewalker/TreeWalkerDepthIterator.h"

#include "qz/engine/base/treebase/IObjectTreeNode.h"

namespace qz::engine::base::treewalker {

TreeWalkerDepthIterator::TreeWalkerDepthIterator(treebase::IObjectTreeNode* root,
                                                 const filter::IWalkerThreadFilter* filter, void* context,
                                                 std::int32_t depthBudget, ITreeWalker* walker)
    : TreeWalkerIterator(root, filter, context, depthBudget, walker), m_root(root)
{
}

treebase::IObjectTreeNode* TreeWalkerDepthIterator::nextWithDepth(std::int32_t& depth)
{
    treebase::IObjectTreeNode* node = next();
    if (node == nullptr)
    {
        m_previousNode = nullptr;
        m_previousDepth = -1;
        depth = -1;
        return nullptr;
    }

    treebase::IObjectTreeNode* parent = node->getParent();
    if (m_previousNode != nullptr && parent == m_previousNode->getParent())
    {
        depth = m_previousDepth;
    }
    else if (m_previousNode != nullptr && parent == m_previousNode)
    {
        depth = m_previousDepth + 1;
    }
    else if (node == m_root)
    {
        depth = 0;
    }
    else
    {
        // Up from the parent until the previous node or the root; a node outside the root's
        // branch counts its distance to the top of its tree.
        std::int32_t distance = 1;
        depth = distance;
        for (treebase::IObjectTreeNode* ancestor = parent; ancestor != nullptr;
             ancestor = ancestor->getParent(), ++distance)
        {
            depth = distance;
            if (m_previousNode != nullptr && ancestor == m_previousNode)
            {
                depth = m_previousDepth + distance;
                break;
            }
            if (ancestor == m_root)
                break;
        }
    }
    m_previousNode = node;
    m_previousDepth = depth;
    return node;
}

} // namespace qz::engine::base::treewalker
