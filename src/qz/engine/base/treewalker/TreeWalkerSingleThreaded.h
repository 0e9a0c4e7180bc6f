#pragma once

#include "qz/engine/base/treewalker/ITreeWalker.h"

namespace qz::engine::base::treewalker {

/// A walker that never splits: start runs one walker thread on the stack to its end.
class TreeWalkerSingleThreaded : public ITreeWalker
{
public:
    void setRoot(treebase::IObjectTreeNode* root) override { m_root = root; }
    void setFilter(const filter::IWalkerThreadFilter* filter) override { m_filter = filter; }
    void setListener(IWalkerThreadListener* listener) override { m_listener = listener; }
    void setIncludeAncestors(bool includeAncestors) override { m_includeAncestors = includeAncestors; }
    void setMaxDepth(std::int32_t maxDepth) override { m_maxDepth = maxDepth; }
    void setOrder(std::int32_t reportOrder, std::int32_t childOrder) override;
    void start() override;
    bool isFinished() const override { return true; }
    void waitUntilFinished() override {}
    void poll() override {}
    void finish() override {}
    void walk() override;

private:
    treebase::IObjectTreeNode* m_root = nullptr;
    const filter::IWalkerThreadFilter* m_filter = nullptr;
    IWalkerThreadListener* m_listener = nullptr;
    bool m_includeAncestors = false;
    std::int32_t m_maxDepth = DEFAULT_MAX_DEPTH;
    std::int32_t m_reportOrder = REPORT_CHILDREN_FIRST;
    std::int32_t m_childOrder = CHILDREN_UNCOMPENSATED;
};

} // namespace qz::engine::base::treewalker
