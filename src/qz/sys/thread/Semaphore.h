#pragma once

#include <atomic>
#include <cstdint>

namespace qz::sys::thread {

/// A counting semaphore without time-outs. Taking a unit while the count is above 0 and
/// releasing while nobody waits do not block and make no system call.
class Semaphore
{
public:
    /// Maximum count used when 0 is given.
    static constexpr std::uint32_t defaultMaximumCount = 0xFFFFF;

    /// The initial count is cut to the maximum.
    explicit Semaphore(std::uint32_t initialCount = 0, std::uint32_t maximumCount = 0);

    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    /// Raises the count by one and wakes one waiter. At the maximum the count stays and
    /// the result is false.
    bool release() { return release(1); }
    /// Raises the count by count and wakes up to count waiters, all or nothing: when the
    /// count would pass the maximum, or count is 0, nothing changes and the result is false.
    bool release(std::uint32_t count);
    /// Waits without time-out until the count is above 0 and takes one.
    void wait();
    /// Takes one unit when the count is above 0, without waiting; false when it is 0.
    bool tryWait() { return tryWaitMany(1) != 0; }
    /// Takes up to most units, as many as the count has, without waiting; how many it took.
    std::uint32_t tryWaitMany(std::uint32_t most);

    std::uint32_t getCount() const;
    std::uint32_t getMaximumCount() const { return m_maximumCount; }

private:
    /// The count in the low 32 bits (the word that waiters sleep on) and the number of
    /// threads that wait, or are about to, in the high 32 bits: one atomic word, so that a
    /// release sees every waiter that could have missed its units.
    std::atomic<std::uint64_t> m_state;
    std::uint32_t m_maximumCount;
};

} // namespace qz::sys::thread
