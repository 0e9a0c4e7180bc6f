#pragma once

namespace qz::engine::base::treewalker::filter::commonfilter {
class MultiLevelWalkerThreadFilter;
}

namespace qz::filtering {

class IFilterResourceFinder;

/// Builds a multi-level filter from its text form: entries "level,name" joined by "|",
/// each adding the filter of the named filter resource at that level. A malformed entry,
/// one whose level is not an integer and one whose resource is not found are logged and
/// skipped. Never null; the caller owns the result, which does not own the resources'
/// filters (the resources must outlive it).
qz::engine::base::treewalker::filter::commonfilter::MultiLevelWalkerThreadFilter* parseMultiLevelFilterString(
    const char* text, IFilterResourceFinder& finder);

} // namespace qz::filtering
