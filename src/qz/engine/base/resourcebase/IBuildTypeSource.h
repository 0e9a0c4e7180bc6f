#pragma once

#include <cstdint>

namespace qz::engine::base::resourcebase {

/// Where resources learn the running build: the platform module answers with its "Build"
/// property, a bit index of the "BuildType" set type. Resources only read it.
class IBuildTypeSource
{
public:
    virtual ~IBuildTypeSource() = default;

    /// The running build as an index into "BuildType" sets.
    virtual std::int32_t getBuildTypeIndex() const = 0;
};

} // namespace qz::engine::base::resourcebase
