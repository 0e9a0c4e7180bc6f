#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace qz::sys::input {

/// value truncated toward zero and saturated to the 32-bit range; NaN gives 0, so that no
/// float-to-int conversion of a device value is ever undefined.
inline std::int32_t truncateToInt32(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // 2^31 is exact in float; everything below it truncates into range.
    if (value >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace qz::sys::input
