#include "qz/engine/base/treewalker/filter/commonfilter/OrCompositeWalkerThreadFilter.h"

#include "qz/engine/base/treebase/IObjectTreeNode.h"

namespace qz::engine::base::treewalker::filter::commonfilter {

bool OrCompositeWalkerThreadFilter::doesFilterAllow(objectbase::IObject* object) const
{
    return m_walkerFilter->doesFilterAllow(object) || m_objectFilter->doesFilterAllow(object);
}

bool OrCompositeWalkerThreadFilter::doesFilterAllowReport(treebase::IObjectTreeNode* node) const
{
    return m_walkerFilter->doesFilterAllowReport(node) || m_objectFilter->doesFilterAllow(node);
}

bool OrCompositeWalkerThreadFilter::doesFilterAllowChildren(treebase::IObjectTreeNode* node) const
{
    return m_walkerFilter->doesFilterAllowChildren(node) ||
           (m_childFilter != nullptr && m_childFilter->doesFilterAllow(node));
}

IWalkerThreadFilter* OrCompositeWalkerThreadFilter::createChained(IWalkerThreadFilter* previous) const
{
    return new OrCompositeWalkerThreadFilter(previous, m_objectFilter, m_childFilter);
}

} // namespace qz::engine::base::treewalker::filter::commonfilter
