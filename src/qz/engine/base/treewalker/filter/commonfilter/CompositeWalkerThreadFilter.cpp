#include "qz/engine/base/treewalker/filter/commonfilter/CompositeWalkerThreadFilter.h"

#include "qz/engine/base/treebase/IObjectTreeNode.h"

namespace qz::engine::base::treewalker::filter::commonfilter {

bool CompositeWalkerThreadFilter::doesFilterAllow(objectbase::IObject* object) const
{
    return m_objectFilter->doesFilterAllow(object);
}

bool CompositeWalkerThreadFilter::doesFilterAllowReport(treebase::IObjectTreeNode* node) const
{
    return m_objectFilter->doesFilterAllow(node);
}

bool CompositeWalkerThreadFilter::doesFilterAllowChildren(treebase::IObjectTreeNode* node) const
{
    return m_childFilter == nullptr || m_childFilter->doesFilterAllow(node);
}

} // namespace qz::engine::base::treewalker::filter::commonfilter
