#include "qz/engine/base/mathbase/TimeStepperUtil.h"

#include "qz/engine/base/mathbase/ITimeStepperUtilListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using qz::engine::base::mathbase::util::ITimeStepperUtilListener;
using qz::engine::base::mathbase::util::TimeStepperUtil;
using qz::time::Time;

/// Writes S (started), R (repeated), E (ended) and P (stepped) in the order received.
class RecordingListener : public ITimeStepperUtilListener
{
public:
    void timeStepperStarted() override { events += 'S'; }
    void timeStepperRepeated() override { events += 'R'; }
    void timeStepperEnded() override { events += 'E'; }
    void timeStepperStepped() override { events += 'P'; }

    std::string events;
};

class TimeStepperUtilTest : public ::testing::Test
{
protected:
    TimeStepperUtilTest() { stepper.setListener(&listener); }

    void useFixedStep()
    {
        stepper.setUseFixedTimeStep(true);
        stepper.setFixedTimeStep(0.015f);
    }

    /// advance with maxSteps; the steps it reports.
    int advance(float delta, int maxSteps)
    {
        int steps = -1;
        stepper.advance(delta, maxSteps, &steps);
        return steps;
    }

    double stepped() const { return stepper.getSteppedTime().getSeconds(); }

    RecordingListener listener;
    TimeStepperUtil stepper;
};

TEST_F(TimeStepperUtilTest, FixedStepMakesWholeStepsAndKeepsTheRest)
{
    useFixedStep();
    EXPECT_EQ(advance(0.04f, 0), 2);
    EXPECT_NEAR(stepper.getPendingTime(), 0.01f, 1e-6f);
    // 0.01 s pending and 0.02 s more are two whole steps.
    EXPECT_EQ(advance(0.02f, 0), 2);
    EXPECT_NEAR(stepper.getPendingTime(), 0.0f, 1e-6f);
    EXPECT_NEAR(stepped(), 0.06, 1e-6);
    // Without a range only the first step, which begins at the start time, is reported.
    EXPECT_EQ(listener.events, "S");
}

TEST_F(TimeStepperUtilTest, MaxStepsCapsTheStepsAndStepsTheRemainder)
{
    useFixedStep();
    EXPECT_EQ(advance(0.04f, 1), 1);
    EXPECT_NEAR(stepped(), 0.015, 1e-7);
    // Below the cap the remainder of at least one step length is a step of its own.
    TimeStepperUtil other;
    other.setUseFixedTimeStep(true);
    other.setFixedTimeStep(0.015f);
    int steps = 0;
    other.advance(0.04f, 5, &steps);
    EXPECT_EQ(steps, 2);
    other.advance(0.02f, 5, &steps);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(other.getSteppedTime().getSeconds(), 0.06, 1e-6);
}

TEST_F(TimeStepperUtilTest, RawTimeStepsAllTheElapsedTimeAboveTheMinimum)
{
    EXPECT_TRUE(stepper.wouldStep(0.25f));
    EXPECT_TRUE(stepper.advance(0.25f));
    EXPECT_EQ(stepped(), static_cast<double>(0.25f));
    EXPECT_FALSE(stepper.wouldStep(0.0005f));
    EXPECT_FALSE(stepper.advance(0.0005f));
    EXPECT_EQ(stepped(), static_cast<double>(0.25f));
    EXPECT_NEAR(stepper.getPendingTime(), 0.0005f, 1e-7f);
    // Another minimum step would step: the target is not behind the stepped time.
    EXPECT_TRUE(stepper.isStepDue());
    stepper.advance(0.0006f);
    EXPECT_NEAR(stepped(), 0.2511, 1e-6);
}

TEST_F(TimeStepperUtilTest, ANegativeDeltaNeverStepsAndMovesTheTargetBack)
{
    useFixedStep();
    EXPECT_EQ(advance(0.03f, 0), 2);
    EXPECT_FALSE(stepper.wouldStep(-0.5f));
    EXPECT_EQ(advance(-0.5f, 0), 0);
    EXPECT_FALSE(stepper.advance(-1.0f));
    EXPECT_NEAR(stepped(), 0.03, 1e-7);
    EXPECT_NEAR(stepper.getPendingTime(), -1.5f, 1e-6f);
    EXPECT_FALSE(stepper.isStepDue());
    // The target has to come back past the stepped time before anything steps again.
    EXPECT_EQ(advance(1.5f, 0), 0);
    EXPECT_EQ(advance(0.015f, 0), 1);
}

TEST_F(TimeStepperUtilTest, NotANumberAndHugeStepCountsNeverStepWild)
{
    int steps = -1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(stepper.wouldStep(nan));
    EXPECT_FALSE(stepper.advance(nan));
    stepper.advance(nan, 3, &steps);
    EXPECT_EQ(steps, 0);
    stepper.setTime(3, &steps, Time(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(stepper.getPendingTime(), 0.0f);
    EXPECT_TRUE(stepper.advance(0.25f));
    EXPECT_EQ(stepped(), static_cast<double>(0.25f));

    // 0.5 s of steps of 1e-30 s: far more than an int counts.
    stepper.setRawStepLength(1e-30f);
    stepper.setRawMinStep(1e-30f);
    stepper.advance(0.5f, 4, &steps);
    EXPECT_EQ(steps, 4);
    // A step length of the wrong sign or NaN counts no whole steps.
    for (const float length : {-0.01f, nan})
    {
        TimeStepperUtil other;
        other.setRawStepLength(length);
        other.advance(0.5f, 3, &steps);
        EXPECT_EQ(steps, 0) << length;
    }
}

TEST_F(TimeStepperUtilTest, ARangeEndsAtItsEndTimeOrWrapsWithRepeat)
{
    for (const bool repeat : {false, true})
    {
        TimeStepperUtil range;
        RecordingListener events;
        range.setListener(&events);
        range.setNotifyEachStep(true);
        range.setRepeat(repeat);
        range.setRawStepLength(0.3f);
        range.setEndTime(Time(1.0));
        ASSERT_TRUE(range.hasEndTime());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(range.advance(0.3f));
        EXPECT_NEAR(range.getSteppedTime().getSeconds(), 0.9, 1e-6);
        EXPECT_TRUE(range.advance(0.3f));
        if (!repeat)
        {
            EXPECT_EQ(range.getSteppedTime().getSeconds(), 1.0);
            EXPECT_EQ(range.getPendingTime(), 0.0f);
            EXPECT_EQ(events.events, "SPPPEP");
            int steps = -1;
            range.advance(0.3f, 0, &steps);
            EXPECT_EQ(steps, 0);
            EXPECT_EQ(range.getSteppedTime().getSeconds(), 1.0);
            EXPECT_EQ(events.events, "SPPPEP");
        }
        else
        {
            EXPECT_NEAR(range.getSteppedTime().getSeconds(), 0.2, 1e-6);
            EXPECT_NEAR(range.getPendingTime(), 0.0f, 1e-6f);
            EXPECT_EQ(events.events, "SPPPRP");
        }
    }
}

TEST_F(TimeStepperUtilTest, TheLagLimitPullsTheSteppedTimeUp)
{
    useFixedStep();
    stepper.setMaxLag(0.1f);
    stepper.enableLagLimit();
    EXPECT_EQ(advance(1.0f, 1), 1);
    EXPECT_NEAR(stepped(), 1.0 - 0.1, 1e-6);
    EXPECT_TRUE(stepper.wasLagCut());
    EXPECT_TRUE(stepper.isLagLimitEnabled());
}

TEST_F(TimeStepperUtilTest, StartIsReportedForTheStepAtTheStartTimeAlsoAfterReset)
{
    stepper.setStartTime(Time(2.0));
    EXPECT_EQ(stepped(), 2.0);
    EXPECT_FALSE(stepper.setTime(Time(1.0)));
    EXPECT_TRUE(stepper.setTime(Time(2.5)));
    EXPECT_EQ(listener.events, "S");
    stepper.advance(0.5f);
    EXPECT_EQ(listener.events, "S");
    stepper.reset();
    EXPECT_EQ(stepped(), 2.0);
    stepper.advance(0.5f);
    EXPECT_EQ(listener.events, "SS");
}

TEST_F(TimeStepperUtilTest, ResetToHoldsTheTimeWithinTheRange)
{
    stepper.setStartTime(Time(1.0));
    EXPECT_FALSE(stepper.resetTo(Time(5.0)));
    EXPECT_EQ(stepped(), 5.0);
    stepper.setEndTime(Time(3.0));
    EXPECT_TRUE(stepper.resetTo(Time(5.0)));
    EXPECT_EQ(stepped(), 3.0);
    EXPECT_TRUE(stepper.resetTo(Time(0.5)));
    EXPECT_EQ(stepped(), 1.0);
    EXPECT_FALSE(stepper.resetTo(Time(2.0)));
    EXPECT_EQ(stepper.getPendingTime(), 0.0f);
}

TEST_F(TimeStepperUtilTest, FixedStepInMillisecondsReadsBackRounded)
{
    for (const int ms : {1, 5, 9, 10, 15, 16, 20, 33, 100})
    {
        stepper.setFixedTimeStepMs(ms);
        EXPECT_EQ(stepper.getFixedTimeStepMs(), ms);
        EXPECT_EQ(stepper.getFixedTimeStep(), static_cast<float>(ms) * 0.001f);
    }
    // The fixed step is the step only while it is used.
    stepper.setFixedTimeStepMs(100);
    EXPECT_TRUE(stepper.wouldStep(0.01f));
    stepper.setUseFixedTimeStep(true);
    EXPECT_FALSE(stepper.wouldStep(0.01f));
    EXPECT_TRUE(stepper.wouldStep(0.1f));
}

} // namespace
