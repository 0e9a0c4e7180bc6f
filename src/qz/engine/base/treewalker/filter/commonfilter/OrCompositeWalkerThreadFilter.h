#pragma once

#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"

namespace qz::engine::base::treewalker::filter::commonfilter {

/// A walker filter W widened by object filters: passes and reports what W does or the
/// object filter A allows, descends where W does or, when given, the child filter C allows.
/// The second operand is not asked when the first allows. Nothing is owned.
class OrCompositeWalkerThreadFilter : public IWalkerThreadFilter
{
public:
    OrCompositeWalkerThreadFilter(const IWalkerThreadFilter* walkerFilter,
                                  const qz::engine::base::filter::IObjectFilter* objectFilter,
                                  const qz::engine::base::filter::IObjectFilter* childFilter)
        : m_walkerFilter(walkerFilter), m_objectFilter(objectFilter), m_childFilter(childFilter)
    {
    }

    bool doesFilterAllow(objectbase::IObject* object) const override;
    bool doesFilterAllowReport(treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(treebase::IObjectTreeNode* node) const override;
    bool isStandalone() const override { return false; }
    /// A new one with previous as W and the same object filters.
    IWalkerThreadFilter* createChained(IWalkerThreadFilter* previous) const override;

private:
    const IWalkerThreadFilter* m_walkerFilter;
    const qz::engine::base::filter::IObjectFilter* m_objectFilter;
    const qz::engine::base::filter::IObjectFilter* m_childFilter;
};

} // namespace qz::engine::base::treewalker::filter::commonfilter
