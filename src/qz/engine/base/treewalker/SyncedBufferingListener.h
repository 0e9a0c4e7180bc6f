#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treewalker/IWalkerThreadListener.h"
#include "qz/sys/thread/CriticalSection.h"

namespace qz::engine::base::treewalker {

/// A buffering listener that several walker threads may report into: each append takes
/// the listener's lock. Read the nodes once the walkers are done.
class SyncedBufferingListener : public IWalkerThreadListener
{
public:
    void onNode(treebase::IObjectTreeNode* node) override;

    const qz::container::Vector<treebase::IObjectTreeNode*>& getNodes() const { return m_nodes; }

private:
    qz::container::Vector<treebase::IObjectTreeNode*> m_nodes;
    qz::sys::thread::CriticalSection m_lock;
};

} // namespace qz::engine::base::treewalker
