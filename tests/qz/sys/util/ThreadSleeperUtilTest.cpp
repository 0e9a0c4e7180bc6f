#include "qz/sys/util/ThreadSleeperUtil.h"

#include "qz/sys/time/FakePerformanceCounter.h"
#include "qz/sys/util/FrameInterval.h"
#include "qz/sys/util/IThreadSleeperUtilWakeable.h"

#include <gtest/gtest.h>

namespace {

using qz::sys::time::testing::FakePerformanceCounter;
using qz::sys::util::IThreadSleeperUtilWakeable;
using qz::sys::util::ThreadSleeperUtil;

class CountingWakeable : public IThreadSleeperUtilWakeable
{
public:
    void wake() override { ++wakes; }
    int wakes = 0;
};

TEST(ThreadSleeperUtilTest, StartsIdleUntilStarted)
{
    FakePerformanceCounter counter;
    counter.setSeconds(42.0);
    ThreadSleeperUtil sleeper(16);
    EXPECT_EQ(16, sleeper.getInterval());
    EXPECT_EQ(0.0, sleeper.getLastWake());
    EXPECT_FALSE(sleeper.isRunning());

    sleeper.start();
    EXPECT_TRUE(sleeper.isRunning());
    EXPECT_EQ(42.0, sleeper.getLastWake());
    sleeper.stop();
    EXPECT_FALSE(sleeper.isRunning());
}

TEST(ThreadSleeperUtilTest, ShortIntervalWakesOnEveryTick)
{
    FakePerformanceCounter counter;
    counter.setSeconds(100.0);
    CountingWakeable wakeable;
    ThreadSleeperUtil sleeper(16);
    sleeper.setWakeable(&wakeable);
    sleeper.start();

    for (int i = 0; i < 3; ++i)
        sleeper.tick();

    EXPECT_EQ(3, wakeable.wakes);
    EXPECT_EQ(100.0, sleeper.getLastWake());
}

TEST(ThreadSleeperUtilTest, IntervalOverTenSecondsWaitsForTheRest)
{
    FakePerformanceCounter counter;
    counter.setSeconds(100.0);
    CountingWakeable wakeable;
    ThreadSleeperUtil sleeper(20000);
    sleeper.setWakeable(&wakeable);
    sleeper.start();

    sleeper.tick();
    counter.setSeconds(109.5);
    sleeper.tick();
    EXPECT_EQ(0, wakeable.wakes);
    EXPECT_EQ(100.0, sleeper.getLastWake());

    // 10 s on the clock plus the fixed 10 s reach the 20 s interval.
    counter.setSeconds(110.0);
    sleeper.tick();
    EXPECT_EQ(1, wakeable.wakes);
    EXPECT_EQ(110.0, sleeper.getLastWake());
}

TEST(ThreadSleeperUtilTest, TickWithoutObjectOnlyMovesTheLastWake)
{
    FakePerformanceCounter counter;
    counter.setSeconds(7.0);
    ThreadSleeperUtil sleeper(16);
    sleeper.tick();
    EXPECT_EQ(7.0, sleeper.getLastWake());
}

TEST(ThreadSleeperUtilTest, RefreshTakesTheProcessFrameInterval)
{
    const std::int32_t saved = qz::sys::util::getFrameInterval();
    qz::sys::util::setFrameInterval(25);
    ThreadSleeperUtil sleeper(16);
    sleeper.refreshInterval();
    EXPECT_EQ(25, sleeper.getInterval());
    qz::sys::util::setFrameInterval(saved);
}

} // namespace
