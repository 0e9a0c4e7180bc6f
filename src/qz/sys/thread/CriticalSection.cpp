#include "qz/sys/thread/CriticalSection.h"

namespace qz::sys::thread {

namespace {

void spinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

constexpr std::uint32_t maxBackoffPauses = 32;

} // namespace

void CriticalSection::lock()
{
    // The owner's re-entry and an uncontended lock succeed here.
    if (!m_mutex.try_lock())
    {
        // Holds are as a rule far shorter than a blocked thread takes to be woken: watch the
        // holder leave for a while before going to sleep. After each lost attempt the next
        // look waits longer, so that many waiters do not all fight for the lock's cache line
        // each time it is left.
        bool entered = false;
        std::uint32_t pauses = 1;
        for (std::uint32_t i = 0; i < m_spinCount;)
        {
            for (std::uint32_t j = 0; j < pauses && i < m_spinCount; ++j, ++i)
                spinPause();
            if (!m_held.load(std::memory_order_relaxed))
            {
                if (m_mutex.try_lock())
                {
                    entered = true;
                    break;
                }
                if (pauses < maxBackoffPauses)
                    pauses *= 2;
            }
        }
        if (!entered)
            m_mutex.lock();
    }
    if (++m_depth == 1)
        m_held.store(true, std::memory_order_relaxed);
}

void CriticalSection::unlock()
{
    if (--m_depth == 0)
        m_held.store(false, std::memory_order_relaxed);
    m_mutex.unlock();
}

} // namespace qz::sys::thread
