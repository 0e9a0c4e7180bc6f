#pragma once

#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"

namespace qz::engine::base::treewalker::filter::commonfilter {

/// An object filter for passing and reporting and an optional one for descending (without
/// it the walk descends everywhere). Neither is owned.
class CompositeWalkerThreadFilter : public IWalkerThreadFilter
{
public:
    CompositeWalkerThreadFilter(const qz::engine::base::filter::IObjectFilter* objectFilter,
                                const qz::engine::base::filter::IObjectFilter* childFilter)
        : m_objectFilter(objectFilter), m_childFilter(childFilter)
    {
    }

    bool doesFilterAllow(objectbase::IObject* object) const override;
    bool doesFilterAllowReport(treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(treebase::IObjectTreeNode* node) const override;
    bool isStandalone() const override { return true; }
    IWalkerThreadFilter* createChained(IWalkerThreadFilter*) const override { return nullptr; }

private:
    const qz::engine::base::filter::IObjectFilter* m_objectFilter;
    const qz::engine::base::filter::IObjectFilter* m_childFilter;
};

} // namespace qz::engine::base::treewalker::filter::commonfilter
