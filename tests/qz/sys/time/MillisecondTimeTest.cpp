#include "qz/sys/time/MillisecondTime.h"

#include <gtest/gtest.h>

namespace {

using qz::sys::time::MillisecondTime;

TEST(MillisecondTimeTest, BuiltFromDaysAndTimesOfDay)
{
    EXPECT_EQ(3723004, MillisecondTime::fromTimeOfDay(1, 2, 3, 4).getMilliseconds());
    EXPECT_EQ(-3723004, MillisecondTime::fromTimeOfDay(-1, -2, -3, -4).getMilliseconds());
    EXPECT_EQ(172800000, MillisecondTime::fromDays(0, 2, 0).getMilliseconds());
    EXPECT_EQ(6 * 86400000LL, MillisecondTime::fromDays(1, 2, 3).getMilliseconds());
    EXPECT_EQ(86400000LL + 3723004, MillisecondTime::fromDaysAndTimeOfDay(0, 0, 1, 1, 2, 3, 4).getMilliseconds());
}

TEST(MillisecondTimeTest, DayCountsNearTheLimitsDoNotOverflow)
{
    const std::int64_t days = 32767LL + 2147483647LL + 127LL;
    EXPECT_EQ(days * 86400000LL, MillisecondTime::fromDays(32767, 2147483647, 127).getMilliseconds());
}

TEST(MillisecondTimeTest, ArithmeticAndWholeSeconds)
{
    const MillisecondTime small(1500);
    const MillisecondTime large(4000);

    EXPECT_EQ(-2500, (small - large).getMilliseconds());
    EXPECT_EQ(5500, (small + large).getMilliseconds());

    MillisecondTime value = large;
    value -= small;
    EXPECT_EQ(MillisecondTime(2500), value);
    value += MillisecondTime(600);
    EXPECT_EQ(3100, value.getMilliseconds());
    EXPECT_EQ(3u, value.getSeconds());
    EXPECT_EQ(0u, MillisecondTime(999).getSeconds());
}

} // namespace
