#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treewalker/IWalkerThreadListener.h"
#include "qz/sys/thread/CriticalSection.h"

#include <cstdint>

namespace qz::engine::base::treewalker {

class ITreeWalker;
namespace filter {
class IWalkerThreadFilter;
}

/// Runs a walk and hands out the reported nodes first in, first out. The queue is locked,
/// so a consumer on another thread may take nodes while a walk reports them.
class TreeWalkerIterator : public IWalkerThreadListener
{
public:
    /// Sets the walker up (a TreeWalkerMultiThreaded for context, owned, when walker is
    /// null) with the filter, this iterator as listener, the root and the depth budget, and
    /// starts it.
    TreeWalkerIterator(treebase::IObjectTreeNode* root, const filter::IWalkerThreadFilter* filter, void* context,
                       std::int32_t depthBudget, ITreeWalker* walker = nullptr);
    /// Waits for the walk, finishes it and deletes the walker when it is owned.
    ~TreeWalkerIterator() override;

    TreeWalkerIterator(const TreeWalkerIterator&) = delete;
    TreeWalkerIterator& operator=(const TreeWalkerIterator&) = delete;

    void onNode(treebase::IObjectTreeNode* node) override;
    /// The next reported node; null once the walk is over and the queue is empty.
    treebase::IObjectTreeNode* next();

    ITreeWalker* getWalker() const { return m_walker; }
    bool isDrained() const { return m_drained; }

private:
    /// Takes the front node under the lock; null when the queue is empty.
    treebase::IObjectTreeNode* takeFront();

    qz::container::Vector<treebase::IObjectTreeNode*> m_queue;
    /// Position of the front of the queue in m_queue.
    std::uint32_t m_head = 0;
    qz::sys::thread::CriticalSection m_lock;
    const filter::IWalkerThreadFilter* m_filter;
    ITreeWalker* m_walker;
    bool m_ownsWalker;
    bool m_drained = false;
};

} // namespace qz::engine::base::treewalker
