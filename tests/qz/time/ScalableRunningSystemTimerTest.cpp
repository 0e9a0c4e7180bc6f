#include "qz/time/ScalableRunningSystemTimer.h"

#include "qz/sys/time/SystemClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qz::time::test {
namespace {

/// A counter the test moves by hand, in nanoseconds.
std::int64_t s_fakeCounter = 0;
std::int64_t readFakeCounter()
{
    return s_fakeCounter;
}

class ScalableRunningSystemTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_fakeCounter = 1'000'000'000'000;
        qz::sys::time::setPerformanceCounterSource(&readFakeCounter);
    }
    void TearDown() override { qz::sys::time::setPerformanceCounterSource(nullptr); }

    static void advanceSeconds(double seconds) { s_fakeCounter += static_cast<std::int64_t>(seconds * 1e9); }

    bool alive = true;
    ScalableRunningSystemTimer timer{&alive};
};

TEST_F(ScalableRunningSystemTimerTest, RestartAtGivesThatTimeAndUpdatesMoveItAtTheScale)
{
    EXPECT_FALSE(timer.isRunning());
    timer.start();
    EXPECT_TRUE(timer.isRunning());
    EXPECT_DOUBLE_EQ(0.0, timer.getTime());
    timer.restartAt(12.5);
    EXPECT_DOUBLE_EQ(12.5, timer.getTime());
    advanceSeconds(2.0);
    timer.update();
    EXPECT_NEAR(14.5, timer.getTime(), 1e-9);
    timer.setScale(2.0f);
    timer.restartAt(0.0);
    advanceSeconds(1.0);
    timer.update();
    EXPECT_NEAR(2.0, timer.getTime(), 1e-9);
    timer.reset();
    EXPECT_FLOAT_EQ(1.0f, timer.getScale());
    EXPECT_DOUBLE_EQ(0.0, timer.getTime());
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(&alive, timer.getSource());
}

TEST_F(ScalableRunningSystemTimerTest, APausedTimerHoldsStillAndResumesWithoutAJump)
{
    timer.start();
    advanceSeconds(1.0);
    timer.update();
    timer.setPaused(true);
    for (int i = 0; i < 3; ++i)
    {
        advanceSeconds(5.0);
        timer.update();
        EXPECT_NEAR(1.0, timer.getTime(), 1e-9);
    }
    timer.setPaused(false);
    timer.update();
    EXPECT_NEAR(1.0, timer.getTime(), 1e-9);
    advanceSeconds(0.5);
    timer.update();
    EXPECT_NEAR(1.5, timer.getTime(), 1e-9);
}

TEST_F(ScalableRunningSystemTimerTest, AStepCutsTheTimeDownToWholeSteps)
{
    timer.start();
    timer.setStep(0.5);
    advanceSeconds(1.74);
    timer.update();
    EXPECT_DOUBLE_EQ(1.5, timer.getTime());
    timer.setStep(0.0);
    EXPECT_NEAR(1.74, timer.getTime(), 1e-9);
}

} // namespace
} // namespace qz::time::test
