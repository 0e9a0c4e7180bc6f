#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace qz::sys::thread {

/// A re-entrant lock with a spin count: the owning thread may lock it again and must unlock
/// as often; a lock waits without time-out. Usable with the standard lock helpers.
class CriticalSection
{
public:
    static constexpr std::uint32_t defaultSpinCount = 100;

    explicit CriticalSection(std::uint32_t spinCount = defaultSpinCount) : m_spinCount(spinCount) {}

    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    /// Takes the lock. While another thread holds it, spins for up to the spin count of
    /// processor pauses, taking the lock as soon as it is left, then blocks.
    void lock();
    void unlock();

    std::uint32_t getSpinCount() const { return m_spinCount; }

private:
    std::recursive_mutex m_mutex;
    /// Set while a thread holds the lock: what spinning threads watch, so that they read a
    /// shared cache line instead of writing it. Only a hint; m_mutex decides.
    std::atomic<bool> m_held{false};
    /// How often the owner has taken the lock; read and written only by the owner.
    std::uint32_t m_depth = 0;
    std::uint32_t m_spinCount;
};

} // namespace qz::sys::thread
