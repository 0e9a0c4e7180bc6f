#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"

#include <cstdint>

namespace qz::engine::base::treewalker::filter::commonfilter {

class MultiAnyPassWalkerThreadFilter;

/// One filter per level: a node passes when it passes the top level. The filters of a level
/// are alternatives, and each filter of a level above the first only passes nodes that the
/// whole level below passes too. Levels are built with addLevelFilter before any walk.
class MultiLevelWalkerThreadFilter : public IWalkerThreadFilter
{
public:
    MultiLevelWalkerThreadFilter() = default;
    /// Deletes the levels and every filter it made; the filters it was given stay.
    ~MultiLevelWalkerThreadFilter() override;

    MultiLevelWalkerThreadFilter(const MultiLevelWalkerThreadFilter&) = delete;
    MultiLevelWalkerThreadFilter& operator=(const MultiLevelWalkerThreadFilter&) = delete;

    /// Adds filter (not owned) at the level number. A number above the top level starts the
    /// next level, whatever gap it leaves; the top level's number adds an alternative to it;
    /// a lower or negative number is dropped. A filter that must be chained is replaced by
    /// its chained copy behind the level below; a standalone one above the first level by
    /// an all-pass of the level below and itself. On the first level a filter that must be
    /// chained has nothing to stand behind and goes in as it is. Each level nests the one
    /// below, and a check recurses through all of them: a filter that would open a level
    /// beyond MAX_LEVELS is refused, and only then is the answer false.
    bool addLevelFilter(IWalkerThreadFilter* filter, std::int32_t level);

    /// The most levels one filter has (64 is ample for any editor's filter).
    static constexpr std::uint32_t MAX_LEVELS = 64;

    std::uint32_t getLevelCount() const { return m_levels.size(); }
    std::int32_t getLevelOffset() const { return m_levelOffset; }
    /// The any-pass filter of the level index; null outside the levels.
    const MultiAnyPassWalkerThreadFilter* getLevel(std::uint32_t index) const;

    /// The top level's tests; false without levels.
    bool doesFilterAllow(objectbase::IObject* object) const override;
    bool doesFilterAllowReport(treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(treebase::IObjectTreeNode* node) const override;
    bool isStandalone() const override { return false; }
    IWalkerThreadFilter* createChained(IWalkerThreadFilter*) const override { return nullptr; }

private:
    const MultiAnyPassWalkerThreadFilter* getTopLevel() const;

    qz::container::Vector<MultiAnyPassWalkerThreadFilter*> m_levels;
    /// Level number minus level index for the levels added last.
    std::int32_t m_levelOffset = 0;
    qz::container::Vector<IWalkerThreadFilter*> m_createdFilters;
};

} // namespace qz::engine::base::treewalker::filter::commonfilter
