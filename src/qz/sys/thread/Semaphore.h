#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qz::sys::thread {

/// A counting semaphore without time-outs.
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
    bool release();
    /// Waits without time-out until the count is above 0 and takes one.
    void wait();

    std::uint32_t getCount() const;
    std::uint32_t getMaximumCount() const { return m_maximumCount; }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_available;
    std::uint32_t m_count;
    std::uint32_t m_maximumCount;
};

} // namespace qz::sys::thread
