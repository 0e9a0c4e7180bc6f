#include "qz/lang/FloatToInt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using qz::lang::truncateToInt32;
using qz::lang::truncateToInt64;

TEST(FloatToIntTest, TruncatesTowardZeroAndSaturatesOutOfRange)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
    struct Case
    {
        float value;
        std::int32_t expected32;
        std::int64_t expected64;
    };
    const Case cases[] = {
            {2.9f, 2, 2},
            {-2.9f, -2, -2},
            {nan, 0, 0},
            {inf, max32, max64},
            {-inf, min32, min64},
            {2147483648.0f, max32, 2147483648LL},
            {-2147483648.0f, min32, -2147483648LL},
            {2147483520.0f, 2147483520, 2147483520LL},
            {9223372036854775808.0f, max32, max64},
            {-9223372036854775808.0f, min32, min64},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(truncateToInt32(c.value), c.expected32) << c.value;
        EXPECT_EQ(truncateToInt64(c.value), c.expected64) << c.value;
    }
}

} // namespace
