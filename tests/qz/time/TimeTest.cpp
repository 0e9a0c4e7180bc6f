#include "qz/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using qz::time::Time;

TEST(TimeTest, ReadFromTextOrZero)
{
    struct Case
    {
        const char* text;
        double seconds;
    };
    const Case cases[] = {
        {"1.5", 1.5}, {"-2.25", -2.25}, {"3", 3.0}, {"2.5f", 2.5}, {"abc", 0.0},
        {".5", 0.0},  {"1e3", 0.0},     {"", 0.0},  {" 1", 0.0},   {nullptr, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.seconds, Time::fromText(c.text).getSeconds()) << (c.text ? c.text : "(null)");
}

TEST(TimeTest, TextShowsTheWrappedSecondsInSinglePrecision)
{
    struct Case
    {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {16385.5, "Time('1.500000')"},
        {-1.0, "Time('-1.000000')"},
        {20000.0, "Time('3616.000000')"},
        {0.0, "Time('0.000000')"},
        // Single precision: 0.1 is stored as 0.100000001...
        {1234.1, "Time('1234.099976')"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, Time(c.seconds).toString().getChars()) << c.seconds;
}

TEST(TimeTest, WrappedSecondsAndMilliseconds)
{
    EXPECT_EQ(0.5f, Time(16384.5).getWrappedSeconds());
    EXPECT_EQ(-0.5f, Time(-16384.5).getWrappedSeconds());

    struct Case
    {
        double seconds;
        std::int32_t milliseconds;
    };
    const Case cases[] = {
        {1.5, 1500},
        {0.0625, 63},
        {-0.0625, -63},
        {16777.215, 0},
        {16777.216, 1},
        {-16777.216, -1},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.milliseconds, Time(c.seconds).getWrappedMilliseconds()) << c.seconds;
}

TEST(TimeTest, DifferenceAndEquality)
{
    EXPECT_DOUBLE_EQ(1.25, Time(3.5) - Time(2.25));
    EXPECT_TRUE(Time::fromText("1") == Time::fromText("1.0"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Time(nan) == Time(nan));
}

} // namespace
