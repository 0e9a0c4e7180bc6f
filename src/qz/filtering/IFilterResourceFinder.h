#pragma once

namespace qz::string {
class DynamicString;
}

namespace qz::engine::base::treewalker::filter {
class IWalkerThreadFilter;
}

namespace qz::filtering {

/// Where the names of a multi-level filter string are looked up: the live filter resources
/// of the filtering module. A found resource is loaded before its filter is handed out; the
/// filter stays the resource's.
class IFilterResourceFinder
{
public:
    virtual ~IFilterResourceFinder() = default;

    /// The filter of the first live resource whose resource name is name; null when none.
    virtual qz::engine::base::treewalker::filter::IWalkerThreadFilter* findFilterByResourceName(
        const qz::string::DynamicString& name) = 0;
    /// The filter of the first live resource whose tree-node name is name; null when none.
    virtual qz::engine::base::treewalker::filter::IWalkerThreadFilter* findFilterByNodeName(
        const qz::string::DynamicString& name) = 0;
};

} // namespace qz::filtering
