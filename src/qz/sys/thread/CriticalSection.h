#pragma once

#include <cstdint>
#include <mutex>

namespace qz::sys::thread {

/// A re-entrant lock with a spin count: the owning thread may lock it again and must unlock
/// as often; a lock waits without time-out. Usable with the standard lock helpers.
class CriticalSection
{
public:
    static constexpr std::uint32_t defaultSpinCount = 100;

    /// The spin count is kept for the owner's information; waiting threads block at once.
    explicit CriticalSection(std::uint32_t spinCount = defaultSpinCount) : m_spinCount(spinCount) {}

    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

    std::uint32_t getSpinCount() const { return m_spinCount; }

private:
    std::recursive_mutex m_mutex;
    std::uint32_t m_spinCount;
};

} // namespace qz::sys::thread
