#include "qz/engine/base/treewalker/TreeWalkerThread.h"

#include "qz/container/Vector.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"
#include "qz/engine/base/treewalker/BufferingListener.h"
#include "qz/engine/base/treewalker/ITreeWalker.h"
#include "qz/engine/base/treewalker/SyncedBufferingListener.h"
#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"

#include <algorithm>

namespace qz::engine::base::treewalker {

namespace {

using NodeList = qz::container::Vector<treebase::IObjectTreeNode*>;

void collectChildren(treebase::IObjectTreeNode* node, NodeList& out)
{
    qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> iterator = node->getChildIterator();
    if (!iterator)
        return;
    while (treebase::IObjectTreeNode* child = iterator->next())
        out.pushBack(child);
}

template <typename Buffer>
void deliver(const Buffer& buffer, IWalkerThreadListener* listener, bool reversed)
{
    const NodeList& nodes = buffer.getNodes();
    const std::uint32_t count = nodes.size();
    for (std::uint32_t i = 0; i < count; ++i)
        listener->onNode(nodes[reversed ? count - 1 - i : i]);
}

} // namespace

TreeWalkerThread::TreeWalkerThread(void* context, treebase::IObjectTreeNode* root,
                                   const filter::IWalkerThreadFilter* filter, IWalkerThreadListener* listener,
                                   bool includeAncestors, std::int32_t reportOrder, std::int32_t childOrder,
                                   std::int32_t depthBudget, std::int32_t firstChildIndex,
                                   std::int32_t lastChildIndex, std::int32_t threadBudget)
    : m_context(context), m_root(root), m_filter(filter), m_listener(listener), m_includeAncestors(includeAncestors),
      m_reportOrder(reportOrder), m_childOrder(childOrder), m_depthBudget(depthBudget),
      m_firstChildIndex(firstChildIndex), m_lastChildIndex(lastChildIndex), m_threadBudget(threadBudget)
{
    if (!m_includeAncestors)
    {
        m_reportParentFirst =
            m_reportOrder == REPORT_PARENT_FIRST || m_reportOrder == REPORT_PARENT_FIRST_WITH_ANCESTORS;
    }
    else if (m_reportOrder == REPORT_PARENT_FIRST)
    {
        m_reportParentFirst = true;
    }
    else if (m_reportOrder == REPORT_PARENT_FIRST_WITH_ANCESTORS)
    {
        // Children first into a buffer, delivered backwards: every node then follows all its
        // reported ancestors, including those reported only for their descendants.
        m_buffered = true;
        m_deliverReversed = true;
    }
    if (m_childOrder == CHILDREN_NATURAL)
        m_childrenReversed = m_deliverReversed;
    else if (m_childOrder == CHILDREN_REVERSED)
        m_childrenReversed = !m_deliverReversed;
}

void TreeWalkerThread::start()
{
    if (m_childOrder != CHILDREN_UNCOMPENSATED)
        m_threadBudget = 1;
    m_finished = false;
    m_result = false;
    run();
}

void TreeWalkerThread::run()
{
    IWalkerThreadListener* listener = m_listener;
    BufferingListener* buffer = nullptr;
    SyncedBufferingListener* syncedBuffer = nullptr;
    if (m_buffered)
    {
        if (m_threadBudget > 1)
            m_listener = syncedBuffer = new SyncedBufferingListener();
        else
            m_listener = buffer = new BufferingListener();
    }

    if (m_firstChildIndex == -1)
        m_result = walkNode(m_root, m_depthBudget);
    else
        m_result = walkChildren(m_root, m_firstChildIndex, m_lastChildIndex, m_depthBudget);

    if (m_buffered)
    {
        if (syncedBuffer != nullptr)
            deliver(*syncedBuffer, listener, m_deliverReversed);
        else
            deliver(*buffer, listener, m_deliverReversed);
        delete syncedBuffer;
        delete buffer;
        m_listener = listener;
    }
    m_finished = true;
}

bool TreeWalkerThread::isFinished() const
{
    return m_finished;
}

void TreeWalkerThread::waitUntilFinished()
{
    while (!isFinished())
    {
    }
}

void TreeWalkerThread::cleanUp()
{
}

bool TreeWalkerThread::walkChildren(treebase::IObjectTreeNode* node, std::int32_t first, std::int32_t last,
                                    std::int32_t depthBudget)
{
    NodeList children;
    collectChildren(node, children);
    const std::int32_t count = static_cast<std::int32_t>(children.size());
    bool accepted = false;
    for (std::int32_t position = std::max(first, 0); position <= last && position < count; ++position)
    {
        treebase::IObjectTreeNode* child =
            children[static_cast<std::uint32_t>(m_childrenReversed ? count - 1 - position : position)];
        if (walkNode(child, depthBudget))
            accepted = true;
    }
    return accepted;
}

bool TreeWalkerThread::walkNode(treebase::IObjectTreeNode* node, std::int32_t depthBudget)
{
    bool accepted = false;
    bool reported = false;
    if (m_reportParentFirst && m_filter->doesFilterAllowReport(node))
    {
        m_listener->onNode(node);
        accepted = reported = true;
    }

    if (depthBudget > 0 && m_filter->doesFilterAllowChildren(node) && node->getNumChildren() > 0)
    {
        const std::int32_t childCount = node->getNumChildren();
        if (m_threadBudget > 1 && childCount > 1)
        {
            const std::int32_t threads = std::min(m_threadBudget, childCount);
            const std::int32_t chunk = childCount / threads;
            std::int32_t sliceReportOrder = m_reportOrder;
            std::int32_t sliceChildOrder = m_childOrder;
            if (m_deliverReversed && m_reportOrder == REPORT_PARENT_FIRST_WITH_ANCESTORS)
            {
                // Slices report unbuffered into this thread's buffer and visit children in
                // the same direction.
                sliceReportOrder = 5;
                if (m_childOrder == CHILDREN_NATURAL)
                    sliceChildOrder = CHILDREN_REVERSED;
                else if (m_childOrder == CHILDREN_REVERSED)
                    sliceChildOrder = CHILDREN_NATURAL;
            }
            qz::container::Vector<TreeWalkerThread*> slices;
            for (std::int32_t i = 0; i < threads - 1; ++i)
            {
                auto* slice = new TreeWalkerThread(m_context, node, m_filter, m_listener, m_includeAncestors,
                                                   sliceReportOrder, sliceChildOrder, depthBudget - 1, i * chunk,
                                                   i * chunk + chunk - 1, 1);
                slices.pushBack(slice);
                slice->start();
            }
            m_threadBudget -= threads - 1;
            if (walkChildren(node, (threads - 1) * chunk, childCount - 1, depthBudget - 1))
                accepted = true;
            for (std::uint32_t i = 0; i < slices.size(); ++i)
            {
                slices[i]->waitUntilFinished();
                if (slices[i]->getResult())
                    accepted = true;
                slices[i]->cleanUp();
                delete slices[i];
            }
        }
        else if (walkChildren(node, 0, childCount - 1, depthBudget - 1))
        {
            accepted = true;
        }
    }

    if (!m_reportParentFirst && m_filter->doesFilterAllowReport(node))
    {
        m_listener->onNode(node);
        accepted = reported = true;
    }
    if (m_includeAncestors && accepted && !reported)
        m_listener->onNode(node);
    return accepted;
}

} // namespace qz::engine::base::treewalker
