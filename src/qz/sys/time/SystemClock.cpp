#include "qz/sys/time/SystemClock.h"

#include <atomic>
#include <ctime>

namespace qz::sys::time {

namespace {

constexpr std::int64_t counterFrequency = 1000000000;

std::atomic<PerformanceCounterSource> g_counterSource{nullptr};

std::int64_t readMonotonicClock()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * counterFrequency + now.tv_nsec;
}

} // namespace

std::int64_t getPerformanceCounter()
{
    PerformanceCounterSource source = g_counterSource.load(std::memory_order_acquire);
    return source != nullptr ? source() : readMonotonicClock();
}

std::int64_t getPerformanceFrequency()
{
    return counterFrequency;
}

double getRunningSeconds()
{
    return static_cast<double>(getPerformanceCounter()) / static_cast<double>(getPerformanceFrequency());
}

std::uint32_t getElapsedTenthMilliseconds(std::int64_t startCounter, std::int64_t endCounter)
{
    const std::uint64_t elapsed = static_cast<std::uint64_t>(endCounter) - static_cast<std::uint64_t>(startCounter);
    return static_cast<std::uint32_t>(elapsed * 10000u / static_cast<std::uint64_t>(getPerformanceFrequency()));
}

MillisecondTime getWallClockMilliseconds()
{
    return MillisecondTime(static_cast<std::int64_t>(std::time(nullptr)) * 1000);
}

int getLocalHour()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return 0;
    return local.tm_hour;
}

void setPerformanceCounterSource(PerformanceCounterSource source)
{
    g_counterSource.store(source, std::memory_order_release);
}

} // namespace qz::sys::time
