#pragma once

#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"

namespace qz::filtering {

/// Passes instances that the previous level's filter (next, not owned) passes and that are
/// drawn now: their first render component, or one of their debug visualizers, is visible.
/// All three tests answer the same; without next nothing passes.
class ActuallyVisibleInstanceFilter : public qz::engine::base::treewalker::filter::IWalkerThreadFilter
{
public:
    explicit ActuallyVisibleInstanceFilter(const qz::engine::base::treewalker::filter::IWalkerThreadFilter* next)
        : m_next(next)
    {
    }

    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;
    bool doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode* node) const override;
    bool isStandalone() const override { return false; }
    qz::engine::base::treewalker::filter::IWalkerThreadFilter* createChained(
        qz::engine::base::treewalker::filter::IWalkerThreadFilter* previous) const override;

private:
    const qz::engine::base::treewalker::filter::IWalkerThreadFilter* m_next;
};

} // namespace qz::filtering
