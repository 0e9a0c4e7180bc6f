#include "qz/sys/util/ThreadSleeperUtil.h"

#include "qz/sys/thread/Thread.h"
#include "qz/sys/time/SystemClock.h"
#include "qz/sys/util/FrameInterval.h"
#include "qz/sys/util/IThreadSleeperUtilWakeable.h"

namespace qz::sys::util {

ThreadSleeperUtil::ThreadSleeperUtil(std::int32_t intervalMilliseconds)
    : m_intervalMilliseconds(intervalMilliseconds)
{
}

void ThreadSleeperUtil::refreshInterval()
{
    m_intervalMilliseconds = getFrameInterval();
}

void ThreadSleeperUtil::start()
{
    m_running = true;
    m_lastWake = qz::sys::time::getRunningSeconds();
}

void ThreadSleeperUtil::tick()
{
    const double now = qz::sys::time::getRunningSeconds();
    const double elapsed = now - m_lastWake + 10.0;
    if (elapsed >= static_cast<double>(m_intervalMilliseconds) / 1000.0)
    {
        m_lastWake = now;
        // Without an object there is nothing to wake; the tick still counts as a wake.
        if (m_wakeable != nullptr)
            m_wakeable->wake();
    }
    else if (elapsed >= 0.002)
    {
        qz::sys::thread::Thread::sleep(1);
    }
}

} // namespace qz::sys::util
