#include "qz/sys/thread/CriticalSection.h"

#include "qz/sys/thread/Futex.h"

#include <pthread.h>

namespace qz::sys::thread {

namespace {

void spinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

constexpr std::uint32_t maxPausesBetweenLooks = 32;

std::uintptr_t currentThread()
{
    return static_cast<std::uintptr_t>(pthread_self());
}

} // namespace

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) && std::atomic<std::uint32_t>::is_always_lock_free,
              "the kernel sleeps on the lock word itself");

void CriticalSection::lock()
{
    const std::uintptr_t self = currentThread();
    // Only this thread stores its own identity, and clears it before leaving: a match is
    // re-entry.
    if (m_owner.load(std::memory_order_relaxed) == self)
    {
        ++m_depth;
        return;
    }
    std::uint32_t expected = wordFree;
    if (!m_word.compare_exchange_strong(expected, wordHeld, std::memory_order_acquire, std::memory_order_relaxed))
        lockContended();
    m_owner.store(self, std::memory_order_relaxed);
    m_depth = 1;
}

void CriticalSection::lockContended()
{
    // Holds are as a rule far shorter than a blocked thread takes to be woken: watch the
    // holder leave for a while before going to sleep. A waiter that sees the lock left and
    // still loses it is up against a thread that takes it again and again (or against
    // other waiters): it goes to sleep at once rather than pull the word's cache line away
    // from them each time it is left.
    // Looks grow further apart, so that waiters do not keep taking the word's cache line
    // from the holder with their reads.
    std::uint32_t pauses = 1;
    for (std::uint32_t i = 0; i < m_spinCount;)
    {
        for (std::uint32_t j = 0; j < pauses && i < m_spinCount; ++j, ++i)
            spinPause();
        if (pauses < maxPausesBetweenLooks)
            pauses *= 2;
        if (m_word.load(std::memory_order_relaxed) == wordFree)
        {
            std::uint32_t expected = wordFree;
            if (m_word.compare_exchange_strong(expected, wordHeld, std::memory_order_acquire,
                                               std::memory_order_relaxed))
                return;
            break;
        }
    }
    // Marked as slept on before sleeping, so the holder's unlock wakes a thread; a thread
    // that takes the word this way keeps the mark, as others may still sleep on it.
    while (m_word.exchange(wordHeldWithSleepers, std::memory_order_acquire) != wordFree)
        futexWait(reinterpret_cast<std::uint32_t*>(&m_word), wordHeldWithSleepers);
}

void CriticalSection::unlock()
{
    if (--m_depth != 0)
        return;
    m_owner.store(0, std::memory_order_relaxed);
    if (m_word.exchange(wordFree, std::memory_order_release) == wordHeldWithSleepers)
        futexWake(reinterpret_cast<std::uint32_t*>(&m_word), 1);
}

} // namespace qz::sys::thread
