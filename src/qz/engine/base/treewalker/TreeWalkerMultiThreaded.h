#pragma once

#include "qz/engine/base/treewalker/ITreeWalker.h"

namespace qz::engine::base::treewalker {

class TreeWalkerThread;

/// A walker whose walker thread may split a node's children into slices, up to one slice
/// per logical processor. The walk runs to its end inside start.
class TreeWalkerMultiThreaded : public ITreeWalker
{
public:
    /// context is handed to every walker thread and not used by the walk.
    explicit TreeWalkerMultiThreaded(void* context);
    ~TreeWalkerMultiThreaded() override;

    TreeWalkerMultiThreaded(const TreeWalkerMultiThreaded&) = delete;
    TreeWalkerMultiThreaded& operator=(const TreeWalkerMultiThreaded&) = delete;

    void setRoot(treebase::IObjectTreeNode* root) override { m_root = root; }
    void setFilter(const filter::IWalkerThreadFilter* filter) override { m_filter = filter; }
    void setListener(IWalkerThreadListener* listener) override { m_listener = listener; }
    void setIncludeAncestors(bool includeAncestors) override { m_includeAncestors = includeAncestors; }
    void setMaxDepth(std::int32_t maxDepth) override { m_maxDepth = maxDepth; }
    void setOrder(std::int32_t reportOrder, std::int32_t childOrder) override;
    /// A walker thread from the settings with the processor count as its thread budget. A
    /// thread left from an earlier start is released first.
    void start() override;
    /// The thread's answer; true without a thread.
    bool isFinished() const override;
    /// Polls isFinished, without sleeping.
    void waitUntilFinished() override;
    void poll() override {}
    void finish() override;
    void walk() override;

    bool isRunning() const { return m_running; }
    std::int32_t getProcessorCount() const { return m_processorCount; }

private:
    void* m_context;
    treebase::IObjectTreeNode* m_root = nullptr;
    const filter::IWalkerThreadFilter* m_filter = nullptr;
    IWalkerThreadListener* m_listener = nullptr;
    bool m_includeAncestors = false;
    std::int32_t m_maxDepth = DEFAULT_MAX_DEPTH;
    std::int32_t m_reportOrder = REPORT_CHILDREN_FIRST;
    std::int32_t m_childOrder = CHILDREN_UNCOMPENSATED;
    std::int32_t m_processorCount;
    bool m_running = false;
    TreeWalkerThread* m_thread = nullptr;
};

} // namespace qz::engine::base::treewalker
