#include "qz/engine/base/treewalker/TreeWalkHandle.h"

#include "qz/engine/base/treewalker/TreeWalkerDepthIterator.h"
#include "qz/engine/base/treewalker/TreeWalkerIterator.h"
#include "qz/engine/base/treewalker/TreeWalkerMultiThreaded.h"

namespace qz::engine::base::treewalker {

TreeWalkHandle::TreeWalkHandle(treebase::IObjectTreeNode* root, const filter::IWalkerThreadFilter* filter,
                               void* context, bool includeAncestors, std::int32_t depthBudget, bool withDepth)
    : m_walker(new TreeWalkerMultiThreaded(context))
{
    m_walker->setIncludeAncestors(includeAncestors);
    m_walker->setMaxDepth(depthBudget);
    m_walker->setOrder(REPORT_PARENT_FIRST_WITH_ANCESTORS, CHILDREN_NATURAL);
    if (withDepth)
        m_iterator = m_depthIterator = new TreeWalkerDepthIterator(root, filter, context, depthBudget, m_walker);
    else
        m_iterator = new TreeWalkerIterator(root, filter, context, depthBudget, m_walker);
}

TreeWalkHandle::~TreeWalkHandle()
{
    delete m_iterator;
    delete m_walker;
}

TreeWalkerIterator* TreeWalkHandle::getIterator() const
{
    return m_iterator;
}

} // namespace qz::engine::base::treewalker
