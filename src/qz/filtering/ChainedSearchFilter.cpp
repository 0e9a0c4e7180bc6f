#include "qz/filtering/ChainedSearchFilter.h"

#include "qz/engine/base/treebase/IObjectTreeNode.h"

namespace qz::filtering {

using qz::engine::base::treewalker::filter::IWalkerThreadFilter;

bool ChainedSearchFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    return m_next != nullptr && m_next->doesFilterAllow(object) && getActiveFilter().doesFilterAllow(object);
}

bool ChainedSearchFilter::doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return m_next != nullptr && m_next->doesFilterAllowReport(node) && getActiveFilter().doesFilterAllowReport(node);
}

bool ChainedSearchFilter::doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return m_next != nullptr && m_next->doesFilterAllowChildren(node) &&
           getActiveFilter().doesFilterAllowChildren(node);
}

IWalkerThreadFilter* ChainedSearchFilter::createChained(IWalkerThreadFilter* previous) const
{
    auto* chained = new ChainedSearchFilter();
    chained->setSearchText(getChainedSearchText());
    chained->setNext(previous);
    return chained;
}

} // namespace qz::filtering
