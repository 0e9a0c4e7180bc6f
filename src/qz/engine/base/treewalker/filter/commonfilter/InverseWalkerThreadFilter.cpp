#include "qz/engine/base/treewalker/filter/commonfilter/InverseWalkerThreadFilter.h"

#include "qz/engine/base/treebase/IObjectTreeNode.h"

namespace qz::engine::base::treewalker::filter::commonfilter {

bool InverseWalkerThreadFilter::doesFilterAllow(objectbase::IObject* object) const
{
    return !m_inner->doesFilterAllow(object);
}

bool InverseWalkerThreadFilter::doesFilterAllowReport(treebase::IObjectTreeNode* node) const
{
    // The inner filter's pass test, not its report test.
    return !m_inner->doesFilterAllow(node);
}

bool InverseWalkerThreadFilter::doesFilterAllowChildren(treebase::IObjectTreeNode* node) const
{
    return m_inner->doesFilterAllowChildren(node);
}

IWalkerThreadFilter* InverseWalkerThreadFilter::createChained(IWalkerThreadFilter* previous) const
{
    return new InverseWalkerThreadFilter(previous);
}

} // namespace qz::engine::base::treewalker::filter::commonfilter
