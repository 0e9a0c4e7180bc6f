#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"

#include <initializer_list>

namespace qz::engine::base::treewalker::filter::commonfilter {

/// Passes, reports and descends where some member does (asked in order, stopping at the
/// first that allows); without members it allows nothing. Members are not owned.
class MultiAnyPassWalkerThreadFilter : public IWalkerThreadFilter
{
public:
    using FilterList = qz::container::Vector<const IWalkerThreadFilter*>;

    explicit MultiAnyPassWalkerThreadFilter(const FilterList& members) : m_members(members) {}
    MultiAnyPassWalkerThreadFilter(std::initializer_list<const IWalkerThreadFilter*> members);

    /// Appends a member: how a multi-level filter adds an alternative to a level.
    void addFilter(const IWalkerThreadFilter* member) { m_members.pushBack(member); }
    std::uint32_t getFilterCount() const { return m_members.size(); }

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
