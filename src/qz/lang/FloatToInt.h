#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace qz::lang {

// Float-to-integer conversion is undefined in C++ for NaN and for values the target cannot
// hold. Every such conversion of a value from outside (script numbers, device readings)
// goes through these: truncated toward zero, saturated to the target's range, NaN gives 0.
// They are inline because every number argument of every bound script call passes here.

inline std::int32_t truncateToInt32(float value)
{
    if (std::isnan(value))
        return 0;
    // 2^31 is exact in float; everything below it truncates into range.
    if (value >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value < -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

inline std::int64_t truncateToInt64(float value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact in float.
    if (value >= 9223372036854775808.0f)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -9223372036854775808.0f)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace qz::lang
