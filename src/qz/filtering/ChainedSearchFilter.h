#pragma once

#include "qz/filtering/AbstractSearchFilter.h"

namespace qz::filtering {

/// A search filter that stands behind the previous level's filter (next, not owned): each
/// test passes only what next's same test passes and the search passes too. Without next
/// it passes nothing.
class ChainedSearchFilter : public AbstractSearchFilter
{
public:
    ChainedSearchFilter() = default;

    void setNext(const qz::engine::base::treewalker::filter::IWalkerThreadFilter* next) { m_next = next; }
    const qz::engine::base::treewalker::filter::IWalkerThreadFilter* getNext() const { return m_next; }

    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;
    bool doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode* node) const override;
    bool isStandalone() const override { return false; }
    /// A new ChainedSearchFilter behind previous, searching getChainedSearchText.
    qz::engine::base::treewalker::filter::IWalkerThreadFilter* createChained(
        qz::engine::base::treewalker::filter::IWalkerThreadFilter* previous) const override;

protected:
    /// The text a chained copy searches: this filter's own.
    virtual qz::string::DynamicString getChainedSearchText() const { return getSearchText(); }

private:
    const qz::engine::base::treewalker::filter::IWalkerThreadFilter* m_next = nullptr;
};

} // namespace qz::filtering
