#include "qz/engine/base/treewalker/filter/commonfilter/MultiAnyPassWalkerThreadFilter.h"

#include "qz/engine/base/treebase/IObjectTreeNode.h"

namespace qz::engine::base::treewalker::filter::commonfilter {

MultiAnyPassWalkerThreadFilter::MultiAnyPassWalkerThreadFilter(
    std::initializer_list<const IWalkerThreadFilter*> members)
{
    for (const IWalkerThreadFilter* member : members)
        m_members.pushBack(member);
}

bool MultiAnyPassWalkerThreadFilter::doesFilterAllow(objectbase::IObject* object) const
{
    for (std::uint32_t i = 0; i < m_members.size(); ++i)
    {
        if (m_members[i]->doesFilterAllow(object))
            return true;
    }
    return false;
}

bool MultiAnyPassWalkerThreadFilter::doesFilterAllowReport(treebase::IObjectTreeNode* node) const
{
    return doesFilterAllow(node);
}

bool MultiAnyPassWalkerThreadFilter::doesFilterAllowChildren(treebase::IObjectTreeNode* node) const
{
    for (std::uint32_t i = 0; i < m_members.size(); ++i)
    {
        if (m_members[i]->doesFilterAllowChildren(node))
            return true;
    }
    return false;
}

bool MultiAnyPassWalkerThreadFilter::isStandalone() const
{
    for (std::uint32_t i = 0; i < m_members.size(); ++i)
    {
        if (!m_members[i]->isStandalone())
            return false;
    }
    return true;
}

} // namespace qz::engine::base::treewalker::filter::commonfilter
