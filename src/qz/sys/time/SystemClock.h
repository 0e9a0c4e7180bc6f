#pragma once

#include "qz/sys/time/MillisecondTime.h"

#include <cstdint>

namespace qz::sys::time {

/// Readings of the high-resolution performance counter: a monotonic count of
/// nanoseconds (CLOCK_MONOTONIC), so the frequency is 1,000,000,000 counts a second.
std::int64_t getPerformanceCounter();
std::int64_t getPerformanceFrequency();

/// Counter / frequency in seconds.
double getRunningSeconds();

/// (end - start) x 10000 / frequency in unsigned 64-bit arithmetic: units of 0.1 ms.
std::uint32_t getElapsedTenthMilliseconds(std::int64_t startCounter, std::int64_t endCounter);

/// The calendar time (seconds since 1970) x 1000.
MillisecondTime getWallClockMilliseconds();

/// The hour (0 to 23) of the current local time.
int getLocalHour();

/// A replacement for the monotonic counter, returning counts at the same frequency.
using PerformanceCounterSource = std::int64_t (*)();

/// Makes every counter reading come from `source`; null goes back to the monotonic
/// clock. Lets tests drive timers and sleepers without waiting on real time.
void setPerformanceCounterSource(PerformanceCounterSource source);

} // namespace qz::sys::time
