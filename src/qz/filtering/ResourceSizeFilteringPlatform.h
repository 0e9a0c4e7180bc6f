#pragma once

#include "qz/engine/base/EnumType.h"

#include <cstdint>

namespace qz::filtering {

/// Whose stored resource sizes the editor's size filters compare.
enum ResourceSizeFilteringPlatform : std::int32_t
{
    ResourceSizeFilteringPlatformCurrent = 0,
    ResourceSizeFilteringPlatformPC = 1,
    ResourceSizeFilteringPlatformPS3 = 2,
    ResourceSizeFilteringPlatformXbox360 = 3,
};

} // namespace qz::filtering

namespace qz::engine::base {

/// Scripts name the values filtering.ResourceSizeFilteringPlatformCurrent ...; a value
/// prints as "filtering." followed by its name.
template <>
struct EnumDescription<qz::filtering::ResourceSizeFilteringPlatform>
{
    static constexpr const char* NAME = "ResourceSizeFilteringPlatform";
    static constexpr const char* NAMESPACE[] = {"filtering", ""};
    static constexpr const char* VALUE_NAMES[] = {
        "ResourceSizeFilteringPlatformCurrent", "ResourceSizeFilteringPlatformPC", "ResourceSizeFilteringPlatformPS3",
        "ResourceSizeFilteringPlatformXbox360"};
};

} // namespace qz::engine::base
