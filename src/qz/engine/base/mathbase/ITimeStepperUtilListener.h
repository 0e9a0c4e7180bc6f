#pragma once

namespace qz::engine::base::mathbase::util {

/// What a TimeStepperUtil tells its owner about the steps and its start-to-end range.
class ITimeStepperUtilListener
{
public:
    virtual ~ITimeStepperUtilListener() = default;

    /// A step begins exactly at the start time.
    virtual void timeStepperStarted() = 0;
    /// The range wrapped around (with repeat).
    virtual void timeStepperRepeated() = 0;
    /// The range reached its end (without repeat).
    virtual void timeStepperEnded() = 0;
    /// After a step, when each step is notified and a range exists.
    virtual void timeStepperStepped() = 0;
};

} // namespace qz::engine::base::mathbase::util
