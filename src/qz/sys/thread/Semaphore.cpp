#include "qz/sys/thread/Semaphore.h"

#include "qz/sys/thread/Futex.h"

#include <algorithm>
#include <bit>

namespace qz::sys::thread {

namespace {

constexpr std::uint64_t oneWaiter = std::uint64_t{1} << 32;

std::uint32_t countOf(std::uint64_t state)
{
    return static_cast<std::uint32_t>(state);
}

std::uint32_t waitersOf(std::uint64_t state)
{
    return static_cast<std::uint32_t>(state >> 32);
}

} // namespace

static_assert(std::endian::native == std::endian::little, "the count must be the low half of the state");
static_assert(sizeof(std::atomic<std::uint64_t>) == sizeof(std::uint64_t) && std::atomic<std::uint64_t>::is_always_lock_free);

Semaphore::Semaphore(std::uint32_t initialCount, std::uint32_t maximumCount)
    : m_maximumCount(maximumCount != 0 ? maximumCount : defaultMaximumCount)
{
    m_state.store(std::min(initialCount, m_maximumCount), std::memory_order_relaxed);
}

bool Semaphore::release(std::uint32_t count)
{
    if (count == 0)
        return false;
    // Taken before the units are published: a waiter that takes one may destroy the
    // semaphore at once, so after the exchange only the word's address is used, by the
    // kernel, for which a stale address means no more than a spurious wake-up.
    std::uint32_t* const word = reinterpret_cast<std::uint32_t*>(&m_state);
    const std::uint32_t maximum = m_maximumCount;
    std::uint64_t state = m_state.load(std::memory_order_relaxed);
    do
    {
        if (count > maximum - countOf(state))
            return false;
    } while (!m_state.compare_exchange_weak(state, state + count, std::memory_order_acq_rel,
                                            std::memory_order_relaxed));
    const std::uint32_t waiters = waitersOf(state);
    if (waiters != 0)
        futexWake(word, std::min(count, waiters));
    return true;
}

void Semaphore::wait()
{
    if (tryWait())
        return;

    // Counted as a waiter before looking at the count again: a release that comes later
    // sees the waiter and wakes it; one that came earlier left its units in the count seen here.
    std::uint64_t state = m_state.fetch_add(oneWaiter, std::memory_order_acq_rel) + oneWaiter;
    std::uint32_t* const word = reinterpret_cast<std::uint32_t*>(&m_state);
    for (;;)
    {
        if (countOf(state) != 0)
        {
            // Takes the unit and leaves the waiters in one step.
            if (m_state.compare_exchange_weak(state, state - 1 - oneWaiter, std::memory_order_acquire,
                                              std::memory_order_relaxed))
                return;
            continue;
        }
        // The kernel sleeps only while the count is still 0, so a release between the look
        // and the sleep is not lost.
        futexWait(word, 0);
        state = m_state.load(std::memory_order_relaxed);
    }
}

std::uint32_t Semaphore::tryWaitMany(std::uint32_t most)
{
    std::uint64_t state = m_state.load(std::memory_order_relaxed);
    while (countOf(state) != 0 && most != 0)
    {
        const std::uint32_t taken = std::min(countOf(state), most);
        if (m_state.compare_exchange_weak(state, state - taken, std::memory_order_acquire, std::memory_order_relaxed))
            return taken;
    }
    return 0;
}

std::uint32_t Semaphore::getCount() const
{
    return countOf(m_state.load(std::memory_order_acquire));
}

} // namespace qz::sys::thread
