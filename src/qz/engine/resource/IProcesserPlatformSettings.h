#pragma once

#include <cstdint>

namespace qz::string {
class TemporaryHeapString;
}

namespace qz::engine::resource {

/// What a processing run is asked to produce: the target platforms (codes 1, 2, 4, 8, 16,
/// 64 and 128) and where each platform's outputs go.
class IProcesserPlatformSettings
{
public:
    virtual ~IProcesserPlatformSettings() = default;

    virtual bool isPlatformWanted(std::int32_t platformCode) const = 0;
    /// The path of a processed file for the platform: the compiled name is relative, and the
    /// path lies under the platform's output folder.
    virtual qz::string::TemporaryHeapString getOutputPath(std::int32_t platformCode,
                                                          const char* compiledName) const = 0;
};

} // namespace qz::engine::resource
