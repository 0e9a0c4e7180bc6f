#pragma once

#include <cstdint>

namespace qz::sys::util {

class IThreadSleeperUtilWakeable;

/// Paces the main loop: each tick either wakes the object or sleeps a millisecond.
class ThreadSleeperUtil
{
public:
    /// No object to wake, last wake 0, not running.
    explicit ThreadSleeperUtil(std::int32_t intervalMilliseconds);

    /// The object to wake; not owned.
    void setWakeable(IThreadSleeperUtilWakeable* wakeable) { m_wakeable = wakeable; }
    /// Takes the interval from the process-wide frame interval.
    void refreshInterval();

    /// Sets the running flag and the last wake to now.
    void start();
    void stop() { m_running = false; }

    /// Wakes the object when (now - last wake + 10 s) reaches the interval; otherwise sleeps
    /// 1 ms when that sum is at least 2 ms. The 10 s term makes every interval below 10000 ms
    /// wake on every tick; the woken application does its own frame pacing.
    void tick();

    std::int32_t getInterval() const { return m_intervalMilliseconds; }
    double getLastWake() const { return m_lastWake; }
    bool isRunning() const { return m_running; }

private:
    IThreadSleeperUtilWakeable* m_wakeable = nullptr;
    std::int32_t m_intervalMilliseconds;
    double m_lastWake = 0.0;
    bool m_running = false;
};

} // namespace qz::sys::util
