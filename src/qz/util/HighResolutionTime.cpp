#include "qz/util/HighResolutionTime.h"

#include "qz/sys/time/SystemClock.h"

namespace qz::util {

std::int64_t getHighResolutionTime()
{
    const double counter = static_cast<double>(qz::sys::time::getPerformanceCounter());
    const double frequency = static_cast<double>(qz::sys::time::getPerformanceFrequency());
    return static_cast<std::int64_t>(counter / frequency * 1000.0);
}

} // namespace qz::util
