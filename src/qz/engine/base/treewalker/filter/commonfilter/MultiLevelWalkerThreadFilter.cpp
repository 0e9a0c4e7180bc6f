#include "qz/engine/base/treewalker/filter/commonfilter/MultiLevelWalkerThreadFilter.h"

#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiAllPassWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiAnyPassWalkerThreadFilter.h"

namespace qz::engine::base::treewalker::filter::commonfilter {

MultiLevelWalkerThreadFilter::~MultiLevelWalkerThreadFilter()
{
    for (std::uint32_t i = 0; i < m_levels.size(); ++i)
        delete m_levels[i];
    for (std::uint32_t i = 0; i < m_createdFilters.size(); ++i)
        delete m_createdFilters[i];
}

bool MultiLevelWalkerThreadFilter::addLevelFilter(IWalkerThreadFilter* filter, std::int32_t level)
{
    if (filter == nullptr || level < 0)
        return true;
    const std::int64_t count = m_levels.size();
    // 64 bits: a level number near the int limit minus the offset must not wrap.
    const std::int64_t index = static_cast<std::int64_t>(level) - m_levelOffset;
    if (index < 0)
        return true;
    // A number above the top starts the next level; one below the top is dropped.
    const bool newLevel = index > count - 1;
    if (!newLevel && index != count - 1)
        return true;
    if (newLevel && count >= static_cast<std::int64_t>(MAX_LEVELS))
        return false;

    const std::uint32_t top = static_cast<std::uint32_t>(newLevel ? count : index);
    IWalkerThreadFilter* entering = filter;
    if (top > 0)
    {
        IWalkerThreadFilter* previous = m_levels[top - 1];
        entering = filter->isStandalone() ? new MultiAllPassWalkerThreadFilter({previous, filter})
                                          : filter->createChained(previous);
        // A kind that must be chained yet makes no chained copy has no place above the first
        // level.
        if (entering == nullptr)
            return true;
        m_createdFilters.pushBack(entering);
    }

    if (newLevel)
    {
        m_levelOffset += static_cast<std::int32_t>(index - count);
        m_levels.pushBack(new MultiAnyPassWalkerThreadFilter({entering}));
    }
    else
    {
        m_levels[top]->addFilter(entering);
    }
    return true;
}

const MultiAnyPassWalkerThreadFilter* MultiLevelWalkerThreadFilter::getLevel(std::uint32_t index) const
{
    return index < m_levels.size() ? m_levels[index] : nullptr;
}

const MultiAnyPassWalkerThreadFilter* MultiLevelWalkerThreadFilter::getTopLevel() const
{
    return m_levels.size() > 0 ? m_levels[m_levels.size() - 1] : nullptr;
}

bool MultiLevelWalkerThreadFilter::doesFilterAllow(objectbase::IObject* object) const
{
    const MultiAnyPassWalkerThreadFilter* top = getTopLevel();
    return top != nullptr && top->doesFilterAllow(object);
}

bool MultiLevelWalkerThreadFilter::doesFilterAllowReport(treebase::IObjectTreeNode* node) const
{
    const MultiAnyPassWalkerThreadFilter* top = getTopLevel();
    return top != nullptr && top->doesFilterAllowReport(node);
}

bool MultiLevelWalkerThreadFilter::doesFilterAllowChildren(treebase::IObjectTreeNode* node) const
{
    const MultiAnyPassWalkerThreadFilter* top = getTopLevel();
    return top != nullptr && top->doesFilterAllowChildren(node);
}

} // namespace qz::engine::base::treewalker::filter::commonfilter
