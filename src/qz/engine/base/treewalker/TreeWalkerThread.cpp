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

std::vector<treebase::IObjectTreeNode*> collectChildren(treebase::IObjectTreeNode* node)
{
    std::vector<treebase::IObjectTreeNode*> children;
    qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> iterator = node->getChildIterator();
    if (!iterator)
        return children;
    while (treebase::IObjectTreeNode* child = iterator->next())
        children.push_back(child);
    return children;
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

    m_result = walk(m_root, m_firstChildIndex, m_lastChildIndex, m_depthBudget);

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

struct TreeWalkerThread::Frame
{
    treebase::IObjectTreeNode* node;
    /// False for the frame of a slice's root, which is not itself reported.
    bool ownNode;
    std::int32_t childBudget;
    std::vector<treebase::IObjectTreeNode*> children;
    std::int32_t position;
    std::int32_t last;
    bool accepted;
    bool reported;
};

bool TreeWalkerThread::walk(treebase::IObjectTreeNode* root, std::int32_t first, std::int32_t last,
                            std::int32_t depthBudget)
{
    std::vector<Frame> path;
    if (first == -1)
    {
        bool pushed = false;
        const bool accepted = enterNode(root, depthBudget, path, pushed);
        if (!pushed)
            return accepted;
    }
    else
    {
        path.push_back(Frame{root, false, depthBudget, collectChildren(root), std::max(first, 0), last, false, false});
    }

    while (true)
    {
        Frame& top = path.back();
        const auto count = static_cast<std::int32_t>(top.children.size());
        if (top.position <= top.last && top.position < count)
        {
            treebase::IObjectTreeNode* child =
                top.children[static_cast<std::size_t>(m_childrenReversed ? count - 1 - top.position : top.position)];
            ++top.position;
            bool pushed = false;
            // top may move when a frame is pushed: it is not used after this call.
            const bool accepted = enterNode(child, top.childBudget, path, pushed);
            if (!pushed && accepted)
                path.back().accepted = true;
            continue;
        }
        const bool accepted = top.ownNode ? finishNode(top.node, top.accepted, top.reported) : top.accepted;
        path.pop_back();
        if (path.empty())
            return accepted;
        if (accepted)
            path.back().accepted = true;
    }
}

bool TreeWalkerThread::enterNode(treebase::IObjectTreeNode* node, std::int32_t depthBudget, std::vector<Frame>& path,
                                 bool& pushed)
{
    bool accepted = false;
    bool reported = false;
    pushed = false;
    if (m_reportParentFirst && m_filter->doesFilterAllowReport(node))
    {
        m_listener->onNode(node);
        accepted = reported = true;
    }
    if (depthBudget <= 0 || !m_filter->doesFilterAllowChildren(node) || node->getNumChildren() <= 0)
        return finishNode(node, accepted, reported);

    const std::int32_t childCount = node->getNumChildren();
    std::int32_t first = 0;
    if (m_threadBudget > 1 && childCount > 1)
    {
        const std::int32_t threads = std::min(m_threadBudget, childCount);
        const std::int32_t chunk = childCount / threads;
        std::int32_t sliceReportOrder = m_reportOrder;
        std::int32_t sliceChildOrder = m_childOrder;
        if (m_deliverReversed && m_reportOrder == REPORT_PARENT_FIRST_WITH_ANCESTORS)
        {
            // Slices report unbuffered into this thread's buffer and visit children in the
            // same direction.
            sliceReportOrder = 5;
            if (m_childOrder == CHILDREN_NATURAL)
                sliceChildOrder = CHILDREN_REVERSED;
            else if (m_childOrder == CHILDREN_REVERSED)
                sliceChildOrder = CHILDREN_NATURAL;
        }
        // Walker threads run at once when started, so each slice is done before the next
        // and before this thread walks the last one.
        for (std::int32_t i = 0; i < threads - 1; ++i)
        {
            TreeWalkerThread slice(m_context, node, m_filter, m_listener, m_includeAncestors, sliceReportOrder,
                                   sliceChildOrder, depthBudget - 1, i * chunk, i * chunk + chunk - 1, 1);
            slice.start();
            slice.waitUntilFinished();
            if (slice.getResult())
                accepted = true;
            slice.cleanUp();
        }
        m_threadBudget -= threads - 1;
        first = (threads - 1) * chunk;
    }
    path.push_back(
            Frame{node, true, depthBudget - 1, collectChildren(node), first, childCount - 1, accepted, reported});
    pushed = true;
    return accepted;
}

bool TreeWalkerThread::finishNode(treebase::IObjectTreeNode* node, bool accepted, bool reported)
{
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
