#include "qz/sys/thread/Semaphore.h"

namespace qz::sys::thread {

Semaphore::Semaphore(std::uint32_t initialCount, std::uint32_t maximumCount)
    : m_maximumCount(maximumCount != 0 ? maximumCount : defaultMaximumCount)
{
    m_count = initialCount < m_maximumCount ? initialCount : m_maximumCount;
}

bool Semaphore::release()
{
    // Notified under the lock: a waiter that takes the unit may destroy the semaphore as
    // soon as the lock is free.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_count >= m_maximumCount)
        return false;
    ++m_count;
    m_available.notify_one();
    return true;
}

void Semaphore::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_available.wait(lock, [this] { return m_count > 0; });
    --m_count;
}

std::uint32_t Semaphore::getCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

} // namespace qz::sys::thread
