#include "qz/engine/base/mathbase/TimeStepperUtil.h"

#include "qz/engine/base/mathbase/ITimeStepperUtilListener.h"

#include <climits>
#include <cmath>

namespace qz::engine::base::mathbase::util {

using qz::time::Time;

namespace {

/// A count of whole steps as an int: at most INT_MAX, none for a count that is negative
/// or not a number (a step length of the wrong sign, a NaN step length).
int toStepCount(double steps)
{
    if (!(steps > 0.0))
        return 0;
    if (steps >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(steps);
}

} // namespace

struct TimeStepperUtil::Impl
{
    ITimeStepperUtilListener* listener = nullptr;
    bool repeat = false;
    Time startTime;
    Time endTime;
    Time targetTime;
    Time steppedTime;
    double minStep = static_cast<double>(0.001f);
    double stepLength = 0.0;
    float rawMinStep = 0.001f;
    float rawStepLength = 0.0f;
    bool useFixedTimeStep = false;
    float fixedTimeStep = 0.015f;
    float maxLag = 0.0f;
    bool limitLag = false;
    bool lagWasCut = false;
    bool notifyEachStep = false;

    bool hasRange() const { return endTime.getSeconds() > startTime.getSeconds(); }

    void recompute()
    {
        minStep = useFixedTimeStep ? fixedTimeStep : rawMinStep;
        stepLength = useFixedTimeStep ? fixedTimeStep : rawStepLength;
    }

    bool wouldStepAt(double t) const
    {
        return !(t < targetTime.getSeconds()) && !(t < steppedTime.getSeconds() + minStep) && std::isfinite(t);
    }

    /// The target moves to t; the steps follow when t passes the test of wouldStepAt.
    /// Whether it stepped.
    bool moveTo(double t, int maxSteps, int* stepsOut)
    {
        if (!std::isfinite(t))
        {
            // NaN or an overflowed target would poison both times for good.
            if (stepsOut != nullptr)
                *stepsOut = 0;
            return false;
        }
        if (!wouldStepAt(t))
        {
            targetTime = Time(t);
            if (stepsOut != nullptr)
                *stepsOut = 0;
            return false;
        }
        process(t, maxSteps, stepsOut);
        return true;
    }

    void process(double t, int maxSteps, int* stepsOut)
    {
        if (hasRange() && !(steppedTime.getSeconds() < endTime.getSeconds()) && !repeat)
        {
            if (stepsOut != nullptr)
                *stepsOut = 0;
            return;
        }
        targetTime = Time(t);
        const double elapsed = t - steppedTime.getSeconds();
        int count = 0;
        double advance = elapsed;
        double remainder = 0.0;
        if (stepLength != 0.0)
        {
            const double wholeSteps = std::trunc(elapsed / stepLength);
            count = toStepCount(wholeSteps);
            remainder = elapsed - wholeSteps * stepLength;
            advance = stepLength;
        }
        else
            count = 1;
        if (maxSteps > 0 && count > maxSteps)
            count = maxSteps;

        int done = 0;
        while (done < count)
        {
            ++done;
            if (stepBy(advance))
            {
                remainder = 0.0;
                break;
            }
        }
        if (done < maxSteps && remainder >= minStep)
        {
            stepBy(remainder);
            ++done;
        }
        if (limitLag && targetTime.getSeconds() > steppedTime.getSeconds() + maxLag)
        {
            steppedTime = Time(targetTime.getSeconds() - maxLag);
            lagWasCut = true;
        }
        if (stepsOut != nullptr)
            *stepsOut = done;
    }

    /// One step of the stepped time by amount; whether it ended the range.
    bool stepBy(double amount)
    {
        const Time old = steppedTime;
        steppedTime = Time(steppedTime.getSeconds() + amount);
        return step(steppedTime, old);
    }

    bool step(const Time& now, const Time& old)
    {
        if (old == startTime && listener != nullptr)
            listener->timeStepperStarted();
        if (!hasRange())
            return false;
        if (now.getSeconds() < endTime.getSeconds())
        {
            if (listener != nullptr && notifyEachStep)
                listener->timeStepperStepped();
            return false;
        }
        if (!repeat)
        {
            steppedTime = endTime;
            targetTime = endTime;
            if (listener != nullptr)
            {
                listener->timeStepperEnded();
                if (notifyEachStep)
                    listener->timeStepperStepped();
            }
            return true;
        }
        const double start = startTime.getSeconds();
        const double length = endTime.getSeconds() - start;
        if (length > 0.0)
        {
            steppedTime = Time(start + std::fmod(steppedTime.getSeconds() - start, length));
            targetTime = Time(start + std::fmod(targetTime.getSeconds() - start, length));
        }
        if (listener != nullptr)
        {
            listener->timeStepperRepeated();
            if (notifyEachStep)
                listener->timeStepperStepped();
        }
        return false;
    }
};

TimeStepperUtil::TimeStepperUtil() : m_impl(std::make_unique<Impl>()) {}

TimeStepperUtil::~TimeStepperUtil() = default;

void TimeStepperUtil::setListener(ITimeStepperUtilListener* listener)
{
    m_impl->listener = listener;
}

bool TimeStepperUtil::advance(float delta)
{
    return m_impl->moveTo(m_impl->targetTime.getSeconds() + delta, 0, nullptr);
}

void TimeStepperUtil::advance(float delta, int maxSteps, int* stepsOut)
{
    m_impl->moveTo(m_impl->targetTime.getSeconds() + delta, maxSteps, stepsOut);
}

bool TimeStepperUtil::setTime(const Time& time)
{
    return m_impl->moveTo(time.getSeconds(), 0, nullptr);
}

void TimeStepperUtil::setTime(int maxSteps, int* stepsOut, const Time& time)
{
    m_impl->moveTo(time.getSeconds(), maxSteps, stepsOut);
}

bool TimeStepperUtil::wouldStep(float delta) const
{
    return m_impl->wouldStepAt(m_impl->targetTime.getSeconds() + delta);
}

bool TimeStepperUtil::wouldStepAt(const Time& time) const
{
    return m_impl->wouldStepAt(time.getSeconds());
}

bool TimeStepperUtil::isStepDue() const
{
    return wouldStep(Time(m_impl->minStep).getWrappedSeconds());
}

float TimeStepperUtil::getPendingTime() const
{
    return Time(m_impl->targetTime - m_impl->steppedTime).getWrappedSeconds();
}

bool TimeStepperUtil::resetTo(const Time& time)
{
    Time held = time;
    if (held.getSeconds() < m_impl->startTime.getSeconds())
        held = m_impl->startTime;
    else if (m_impl->hasRange() && held.getSeconds() > m_impl->endTime.getSeconds())
        held = m_impl->endTime;
    m_impl->targetTime = held;
    m_impl->steppedTime = held;
    return !(held == time);
}

void TimeStepperUtil::reset()
{
    m_impl->targetTime = m_impl->startTime;
    m_impl->steppedTime = m_impl->startTime;
}

void TimeStepperUtil::setStartTime(const Time& time)
{
    m_impl->startTime = time;
    if (m_impl->steppedTime.getSeconds() < time.getSeconds())
        m_impl->steppedTime = time;
    if (m_impl->targetTime.getSeconds() < time.getSeconds())
        m_impl->targetTime = time;
}

const Time& TimeStepperUtil::getStartTime() const
{
    return m_impl->startTime;
}

void TimeStepperUtil::setEndTime(const Time& time)
{
    m_impl->endTime = time;
}

const Time& TimeStepperUtil::getEndTime() const
{
    return m_impl->endTime;
}

bool TimeStepperUtil::hasEndTime() const
{
    return m_impl->hasRange();
}

const Time& TimeStepperUtil::getSteppedTime() const
{
    return m_impl->steppedTime;
}

void TimeStepperUtil::setRepeat(bool repeat)
{
    m_impl->repeat = repeat;
}

bool TimeStepperUtil::getRepeat() const
{
    return m_impl->repeat;
}

void TimeStepperUtil::setUseFixedTimeStep(bool use)
{
    m_impl->useFixedTimeStep = use;
    m_impl->recompute();
}

bool TimeStepperUtil::getUseFixedTimeStep() const
{
    return m_impl->useFixedTimeStep;
}

void TimeStepperUtil::setFixedTimeStep(float seconds)
{
    m_impl->fixedTimeStep = seconds;
    m_impl->recompute();
}

float TimeStepperUtil::getFixedTimeStep() const
{
    return m_impl->fixedTimeStep;
}

void TimeStepperUtil::setFixedTimeStepMs(int milliseconds)
{
    setFixedTimeStep(static_cast<float>(milliseconds) * 0.001f);
}

int TimeStepperUtil::getFixedTimeStepMs() const
{
    // 15 ms is stored as 0.015f, a little below 0.015: truncating would read 14.
    const double milliseconds = std::round(static_cast<double>(m_impl->fixedTimeStep) * 1000.0);
    if (std::isnan(milliseconds))
        return 0;
    if (milliseconds >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (milliseconds <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(milliseconds);
}

void TimeStepperUtil::setRawMinStep(float seconds)
{
    m_impl->rawMinStep = seconds;
    m_impl->recompute();
}

float TimeStepperUtil::getRawMinStep() const
{
    return m_impl->rawMinStep;
}

void TimeStepperUtil::setRawStepLength(float seconds)
{
    m_impl->rawStepLength = seconds;
    m_impl->recompute();
}

float TimeStepperUtil::getRawStepLength() const
{
    return m_impl->rawStepLength;
}

void TimeStepperUtil::setMaxLag(float seconds)
{
    m_impl->maxLag = seconds;
}

float TimeStepperUtil::getMaxLag() const
{
    return m_impl->maxLag;
}

void TimeStepperUtil::enableLagLimit()
{
    m_impl->limitLag = true;
}

bool TimeStepperUtil::isLagLimitEnabled() const
{
    return m_impl->limitLag;
}

bool TimeStepperUtil::wasLagCut() const
{
    return m_impl->lagWasCut;
}

void TimeStepperUtil::setNotifyEachStep(bool notify)
{
    m_impl->notifyEachStep = notify;
}

bool TimeStepperUtil::getNotifyEachStep() const
{
    return m_impl->notifyEachStep;
}

} // namespace qz::engine::base::mathbase::util
