#include "qz/engine/base/treewalker/TreeWalkerMultiThreaded.h"

#include "qz/engine/base/treewalker/TreeWalkerThread.h"
#include "qz/sys/SystemQueries.h"

namespace qz::engine::base::treewalker {

TreeWalkerMultiThreaded::TreeWalkerMultiThreaded(void* context)
    : m_context(context), m_processorCount(static_cast<std::int32_t>(qz::sys::getLogicalProcessorCount()))
{
}

TreeWalkerMultiThreaded::~TreeWalkerMultiThreaded()
{
    finish();
}

void TreeWalkerMultiThreaded::setOrder(std::int32_t reportOrder, std::int32_t childOrder)
{
    m_reportOrder = reportOrder;
    m_childOrder = childOrder;
}

void TreeWalkerMultiThreaded::start()
{
    finish();
    m_thread = new TreeWalkerThread(m_context, m_root, m_filter, m_listener, m_includeAncestors, m_reportOrder,
                                    m_childOrder, m_maxDepth, -1, -1, m_processorCount);
    m_thread->start();
    m_running = true;
}

bool TreeWalkerMultiThreaded::isFinished() const
{
    return m_thread == nullptr || m_thread->isFinished();
}

void TreeWalkerMultiThreaded::waitUntilFinished()
{
    while (!isFinished())
    {
    }
}

void TreeWalkerMultiThreaded::finish()
{
    if (m_thread != nullptr)
    {
        m_thread->cleanUp();
        delete m_thread;
        m_thread = nullptr;
    }
    m_running = false;
}

void TreeWalkerMultiThreaded::walk()
{
    start();
    waitUntilFinished();
    finish();
}

} // namespace qz::engine::base::treewalker
