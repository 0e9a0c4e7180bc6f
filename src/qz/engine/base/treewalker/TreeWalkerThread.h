#pragma once

#include "qz/sys/thread/IThreadEntry.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace qz::engine::base::treebase {
class IObjectTreeNode;
}

namespace qz::engine::base::treewalker {

class IWalkerThreadListener;
namespace filter {
class IWalkerThreadFilter;
}

/// The work of one walk: walks the branch below its root (or one slice of the root's
/// children) and may hand contiguous slices of a node's children to further walker
/// threads. Starting one runs it at once on the calling thread; slices run one after
/// another.
class TreeWalkerThread : public qz::sys::thread::IThreadEntry
{
public:
    /// firstChildIndex -1 walks the root itself; otherwise the slice of the root's children
    /// from firstChildIndex to lastChildIndex (inclusive, counted in child direction).
    /// threadBudget is how many walker threads this one may still split into.
    TreeWalkerThread(void* context, treebase::IObjectTreeNode* root, const filter::IWalkerThreadFilter* filter,
                     IWalkerThreadListener* listener, bool includeAncestors, std::int32_t reportOrder,
                     std::int32_t childOrder, std::int32_t depthBudget, std::int32_t firstChildIndex = -1,
                     std::int32_t lastChildIndex = -1, std::int32_t threadBudget = 1);

    void run() override;
    /// Without the natural child order nothing is split; clears the result and runs.
    virtual void start();
    virtual bool isFinished() const;
    /// Polls isFinished until it answers true.
    virtual void waitUntilFinished();
    /// Nothing to release.
    virtual void cleanUp();

    /// Whether anything was reported.
    bool getResult() const { return m_result; }
    std::int32_t getThreadBudget() const { return m_threadBudget; }

private:
    /// One node on the way down whose children are being walked; the walk keeps its path
    /// on the heap, so a chain of any depth walks without deepening the stack.
    struct Frame;

    /// Walks the root itself (first -1) or the root's children with positions first to
    /// last (in child direction, clamped to the children there are); whether anything was
    /// reported.
    bool walk(treebase::IObjectTreeNode* root, std::int32_t first, std::int32_t last, std::int32_t depthBudget);
    /// Reports the node before its children when asked and, when its children are to be
    /// walked, hands slices of them to walker threads and pushes its frame; otherwise the
    /// node is finished at once and the answer is whether it was accepted. pushed tells.
    bool enterNode(treebase::IObjectTreeNode* node, std::int32_t depthBudget, std::vector<Frame>& path, bool& pushed);
    /// Reports the node after its children when asked, and as an ancestor.
    bool finishNode(treebase::IObjectTreeNode* node, bool accepted, bool reported);

    void* m_context;
    treebase::IObjectTreeNode* m_root;
    const filter::IWalkerThreadFilter* m_filter;
    IWalkerThreadListener* m_listener;
    bool m_includeAncestors;
    std::int32_t m_reportOrder;
    std::int32_t m_childOrder;
    std::int32_t m_depthBudget;
    bool m_result = false;
    std::int32_t m_firstChildIndex;
    std::int32_t m_lastChildIndex;
    std::int32_t m_threadBudget;
    bool m_reportParentFirst = false;
    bool m_buffered = false;
    bool m_deliverReversed = false;
    bool m_childrenReversed = false;
    /// Read by consumers on other threads while the walk runs.
    std::atomic<bool> m_finished{false};
};

} // namespace qz::engine::base::treewalker
