#include "qz/engine/base/treewalker/SyncedBufferingListener.h"

#include "qz/sys/thread/CriticalSectionLock.h"

namespace qz::engine::base::treewalker {

void SyncedBufferingListener::onNode(treebase::IObjectTreeNode* node)
{
    qz::sys::thread::CriticalSectionLock lock(m_lock);
    m_nodes.pushBack(node);
}

} // namespace qz::engine::base::treewalker
