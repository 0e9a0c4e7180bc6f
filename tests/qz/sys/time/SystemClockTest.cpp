#include "qz/sys/time/SystemClock.h"

#include "qz/sys/time/FakePerformanceCounter.h"
#include "qz/sys/time/RunningSystemTimer.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using qz::sys::time::testing::FakePerformanceCounter;
namespace systime = qz::sys::time;

TEST(SystemClockTest, ElapsedTenthMillisecondsFollowTheFrequency)
{
    const std::int64_t frequency = systime::getPerformanceFrequency();
    struct Case
    {
        std::int64_t start;
        std::int64_t end;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {1000, 1000 + frequency, 10000},
        {0, frequency / 2, 5000},
        {5, 5, 0},
        // Less than a tenth of a millisecond rounds down.
        {0, frequency / 10000 - 1, 0},
        {0, 3 * frequency, 30000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, systime::getElapsedTenthMilliseconds(c.start, c.end)) << c.start << " " << c.end;
}

TEST(SystemClockTest, ReadingsDerivedFromTheCounter)
{
    FakePerformanceCounter counter(1234567890);

    EXPECT_EQ(1234567890, systime::getPerformanceCounter());
    EXPECT_DOUBLE_EQ(1.23456789, systime::getRunningSeconds());
    EXPECT_DOUBLE_EQ(1.23456789, systime::RunningSystemTimer().getTime());
}

TEST(SystemClockTest, RealCounterNeverGoesBack)
{
    const std::int64_t first = systime::getPerformanceCounter();
    const std::int64_t second = systime::getPerformanceCounter();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
    EXPECT_EQ(1000000000, systime::getPerformanceFrequency());
}

TEST(SystemClockTest, WallClockIsTheCalendarTimeInMilliseconds)
{
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t milliseconds = systime::getWallClockMilliseconds().getMilliseconds();
    const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));

    EXPECT_EQ(0, milliseconds % 1000);
    EXPECT_GE(milliseconds, before * 1000);
    EXPECT_LE(milliseconds, after * 1000);

    const int hour = systime::getLocalHour();
    EXPECT_GE(hour, 0);
    EXPECT_LE(hour, 23);
}

} // namespace
