#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

namespace qz::engine::base::treebase {
class IObjectTreeNode;
}

namespace qz::engine::base::treewalker::filter {

/// What a tree walker asks of each node: does it pass, may it be reported, may the walk
/// descend into its children. Filters of one level of a multi-level filter can stand behind
/// the previous level's filter (createChained). The tests change nothing and may be asked
/// from any walker thread.
class IWalkerThreadFilter : public qz::engine::base::filter::IObjectFilter
{
public:
    virtual bool doesFilterAllowReport(treebase::IObjectTreeNode* node) const = 0;
    virtual bool doesFilterAllowChildren(treebase::IObjectTreeNode* node) const = 0;
    /// False for a filter that must sit behind the filter of a previous level.
    virtual bool isStandalone() const = 0;
    /// A new filter of the same kind with previous in the place of its own inner walker
    /// filter, owned by the caller; null for kinds that do not chain.
    virtual IWalkerThreadFilter* createChained(IWalkerThreadFilter* previous) const = 0;
};

} // namespace qz::engine::base::treewalker::filter
