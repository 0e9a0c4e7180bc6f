#pragma once

#include "qz/time/Time.h"

#include <memory>

namespace qz::engine::base::mathbase::util {

class ITimeStepperUtilListener;

/// Turns a clock that jumps by arbitrary amounts into a sequence of steps. The owner moves
/// a target time forward (by a delta or to an absolute time); the stepped time follows in
/// steps of the configured length, telling the listener about each step and about the
/// start, the end and every repeat of an optional range from the start time to the end
/// time, which exists while the end time is later than the start time. The lag of the
/// stepped time behind the target can be capped.
///
/// The step length is the fixed time step when that is used, else the raw step length
/// (0: one step covering all the elapsed time); the shortest advance that steps is the
/// fixed time step, else the raw minimum step.
class TimeStepperUtil
{
public:
    TimeStepperUtil();
    ~TimeStepperUtil();
    TimeStepperUtil(const TimeStepperUtil&) = delete;
    TimeStepperUtil& operator=(const TimeStepperUtil&) = delete;

    /// Not owned; null for none.
    void setListener(ITimeStepperUtilListener* listener);

    /// Moves the target by delta seconds and steps toward it; false, with only the target
    /// moved, when it moved back or less than the minimum step past the stepped time. A
    /// target that is not finite is ignored.
    bool advance(float delta);
    /// As advance(delta), at most maxSteps steps (every whole step when it is 0; a
    /// remainder of at least the minimum step then waits for the next call); the count of
    /// steps goes to stepsOut when it is given.
    void advance(float delta, int maxSteps, int* stepsOut);
    /// As advance with the target time given directly.
    bool setTime(const qz::time::Time& time);
    void setTime(int maxSteps, int* stepsOut, const qz::time::Time& time);

    /// Whether advance(delta) would step.
    bool wouldStep(float delta) const;
    /// Whether setTime(time) would step.
    bool wouldStepAt(const qz::time::Time& time) const;
    /// Whether advancing by the minimum step would step.
    bool isStepDue() const;
    /// The time not yet stepped, wrapped to 16384 seconds.
    float getPendingTime() const;

    /// Puts both times at time, held within the range (not before the start, not after an
    /// existing end); whether it had to be held.
    bool resetTo(const qz::time::Time& time);
    /// Puts both times at the start time.
    void reset();

    /// Also raises the stepped and the target time to it where they are earlier.
    void setStartTime(const qz::time::Time& time);
    const qz::time::Time& getStartTime() const;
    void setEndTime(const qz::time::Time& time);
    const qz::time::Time& getEndTime() const;
    bool hasEndTime() const;
    const qz::time::Time& getSteppedTime() const;

    void setRepeat(bool repeat);
    bool getRepeat() const;
    void setUseFixedTimeStep(bool use);
    bool getUseFixedTimeStep() const;
    /// Seconds.
    void setFixedTimeStep(float seconds);
    float getFixedTimeStep() const;
    /// Whole milliseconds; the getter rounds to the nearest, so that a step set as 15 ms
    /// reads 15.
    void setFixedTimeStepMs(int milliseconds);
    int getFixedTimeStepMs() const;
    void setRawMinStep(float seconds);
    float getRawMinStep() const;
    void setRawStepLength(float seconds);
    float getRawStepLength() const;

    /// The largest distance of the stepped time behind the target once the limit is on.
    void setMaxLag(float seconds);
    float getMaxLag() const;
    /// Turns the lag limit on; it stays on.
    void enableLagLimit();
    bool isLagLimitEnabled() const;
    /// Whether the lag limit ever moved the stepped time.
    bool wasLagCut() const;

    /// Whether each step within a range is notified (timeStepperStepped); off at first.
    void setNotifyEachStep(bool notify);
    bool getNotifyEachStep() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace qz::engine::base::mathbase::util
