#include "qz/engine/base/treewalker/TreeWalkerIterator.h"

#include "qz/engine/base/treewalker/ITreeWalker.h"
#include "qz/engine/base/treewalker/TreeWalkerMultiThreaded.h"
#include "qz/sys/thread/CriticalSectionLock.h"

namespace qz::engine::base::treewalker {

TreeWalkerIterator::TreeWalkerIterator(treebase::IObjectTreeNode* root, const filter::IWalkerThreadFilter* filter,
                                       void* context, std::int32_t depthBudget, ITreeWalker* walker)
    : m_filter(filter), m_walker(walker), m_ownsWalker(walker == nullptr)
{
    if (m_walker == nullptr)
        m_walker = new TreeWalkerMultiThreaded(context);
    m_walker->setFilter(m_filter);
    m_walker->setListener(this);
    m_walker->setRoot(root);
    m_walker->setMaxDepth(depthBudget);
    m_drained = false;
    m_walker->start();
}

TreeWalkerIterator::~TreeWalkerIterator()
{
    m_walker->waitUntilFinished();
    m_walker->finish();
    if (m_ownsWalker)
        delete m_walker;
}

void TreeWalkerIterator::onNode(treebase::IObjectTreeNode* node)
{
    if (node == nullptr)
        return;
    qz::sys::thread::CriticalSectionLock lock(m_lock);
    m_queue.pushBack(node);
}

treebase::IObjectTreeNode* TreeWalkerIterator::takeFront()
{
    qz::sys::thread::CriticalSectionLock lock(m_lock);
    if (m_head >= m_queue.size())
        return nullptr;
    treebase::IObjectTreeNode* node = m_queue[m_head++];
    if (m_head == m_queue.size())
    {
        // Empty again: start over rather than grow for the iterator's whole life.
        m_queue.clear();
        m_head = 0;
    }
    return node;
}

treebase::IObjectTreeNode* TreeWalkerIterator::next()
{
    while (!m_drained && !m_walker->isFinished())
    {
        if (treebase::IObjectTreeNode* node = takeFront())
            return node;
        m_walker->poll();
    }
    m_drained = true;
    return takeFront();
}

} // namespace qz::engine::base::treewalker
