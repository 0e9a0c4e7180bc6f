#include "qz/util/HighResolutionTime.h"

#include "qz/sys/time/FakePerformanceCounter.h"

#include <gtest/gtest.h>

namespace {

using qz::sys::time::testing::FakePerformanceCounter;

TEST(HighResolutionTimeTest, WholeMillisecondsOfTheCounterTruncated)
{
    const std::int64_t frequency = qz::sys::time::getPerformanceFrequency();
    FakePerformanceCounter counter(1234567890);
    EXPECT_EQ(1234, qz::util::getHighResolutionTime());

    counter.set(frequency * 5000 + frequency / 1000 - 1);
    EXPECT_EQ(5000000, qz::util::getHighResolutionTime());

    counter.set(0);
    EXPECT_EQ(0, qz::util::getHighResolutionTime());
}

} // namespace
