#include "qz/filtering/ChainedLayerFilter.h"

#include "qz/engine/base/treebase/IObjectTreeNode.h"

namespace qz::filtering {

using qz::engine::base::treewalker::filter::IWalkerThreadFilter;

bool ChainedLayerFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    return m_next != nullptr && m_next->doesFilterAllow(object) && passesLayerTest(object);
}

bool ChainedLayerFilter::doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return m_next != nullptr && m_next->doesFilterAllowReport(node) && passesLayerTest(node);
}

bool ChainedLayerFilter::doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return m_next != nullptr && m_next->doesFilterAllowChildren(node) && passesLayerTest(node);
}

IWalkerThreadFilter* ChainedLayerFilter::createChained(IWalkerThreadFilter* previous) const
{
    auto* chained = new ChainedLayerFilter();
    chained->setLayerMask(getChainedLayerMask());
    chained->setNext(previous);
    return chained;
}

} // namespace qz::filtering
