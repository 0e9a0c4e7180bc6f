#include "qz/sys/util/FrameInterval.h"

#include <atomic>

namespace qz::sys::util {

namespace {

std::atomic<std::int32_t> g_frameInterval{0};

} // namespace

std::int32_t getFrameInterval()
{
    return g_frameInterval.load(std::memory_order_relaxed);
}

void setFrameInterval(std::int32_t milliseconds)
{
    g_frameInterval.store(milliseconds, std::memory_order_relaxed);
}

} // namespace qz::sys::util
