#pragma once

#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"

namespace qz::engine::base::treewalker::filter::commonfilter {

/// Passes and reports what the inner filter (not owned) does not pass, and descends where
/// it descends. Chained, it inverts the previous level.
class InverseWalkerThreadFilter : public IWalkerThreadFilter
{
public:
    explicit InverseWalkerThreadFilter(const IWalkerThreadFilter* inner) : m_inner(inner) {}

    bool doesFilterAllow(objectbase::IObject* object) const override;
    bool doesFilterAllowReport(treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(treebase::IObjectTreeNode* node) const override;
    bool isStandalone() const override { return false; }
    IWalkerThreadFilter* createChained(IWalkerThreadFilter* previous) const override;

private:
    const IWalkerThreadFilter* m_inner;
};

} // namespace qz::engine::base::treewalker::filter::commonfilter
