#include "qz/engine/base/treewalker/TreeWalkerSingleThreaded.h"

#include "qz/engine/base/treewalker/TreeWalkerThread.h"

namespace qz::engine::base::treewalker {

void TreeWalkerSingleThreaded::setOrder(std::int32_t reportOrder, std::int32_t childOrder)
{
    m_reportOrder = reportOrder;
    m_childOrder = childOrder;
}

void TreeWalkerSingleThreaded::start()
{
    TreeWalkerThread thread(nullptr, m_root, m_filter, m_listener, m_includeAncestors, m_reportOrder, m_childOrder,
                            m_maxDepth, -1, -1, 1);
    thread.start();
    thread.waitUntilFinished();
}

void TreeWalkerSingleThreaded::walk()
{
    start();
    waitUntilFinished();
    finish();
}

} // namespace qz::engine::base::treewalker
