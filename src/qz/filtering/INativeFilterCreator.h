#pragma once

namespace qz::string {
class DynamicString;
}

namespace qz::engine::base::treewalker::filter {
class IWalkerThreadFilter;
}

namespace qz::filtering {

/// Makes the filter of a native filter name (the part of a filter resource's file name
/// after "data/filter/native/"). Creators live for the whole run and are never deleted
/// through this interface.
class INativeFilterCreator
{
public:
    /// A new filter owned by the caller, or null.
    virtual qz::engine::base::treewalker::filter::IWalkerThreadFilter* createFilter(
        const qz::string::DynamicString& name) = 0;

protected:
    ~INativeFilterCreator() = default;
};

} // namespace qz::filtering
