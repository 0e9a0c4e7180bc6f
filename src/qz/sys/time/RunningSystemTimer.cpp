#include "qz/sys/time/RunningSystemTimer.h"

#include "qz/sys/time/SystemClock.h"

namespace qz::sys::time {

double RunningSystemTimer::getTime() const
{
    return getRunningSeconds();
}

} // namespace qz::sys::time
