#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"

#include <initializer_list>

namespace qz::engine::base::treewalker::filter::commonfilter {

/// Passes, reports and descends where every member does (asked in order, stopping at the
/// first refusal); without members it allows everything. Members are not owned.
class MultiAllPassWalkerThreadFilter : public IWalkerThreadFilter
{
public:
    using FilterList = qz::container::Vector<const IWalkerThreadFilter*>;

    explicit MultiAllPassWalkerThreadFilter(const FilterList& members) : m_members(members) {}
    MultiAllPassWalkerThreadFilter(std::initializer_list<const IWalkerThreadFilter*> members);

    bool doesFilterAllow(objectbase::IObject* object) const override;
    bool doesFilterAllowReport(treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(treebase::IObjectTreeNode* node) const override;
    /// Whether every member is.
    bool isStandalone() const override;
    IWalkerThreadFilter* createChained(IWalkerThreadFilter*) const override { return nullptr; }

private:
    FilterList m_members;
};

} // namespace qz::engine::base::treewalker::filter::commonfilter
