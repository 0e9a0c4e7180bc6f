#pragma once

#include <atomic>
#include <cstdint>

namespace qz::sys::thread {

/// A re-entrant lock with a spin count: the owning thread may lock it again and must unlock
/// as often; a lock waits without time-out. Usable with the standard lock helpers.
///
/// A lock word of its own rather than a re-entrant mutex: an uncontended lock and unlock
/// are one atomic operation each, and a thread that waits spins on reads of the word and
/// then sleeps on it, so that leaving the lock only calls the kernel when someone sleeps.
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
    /// Free, held, or held with a thread that may sleep on the word.
    enum : std::uint32_t
    {
        wordFree = 0,
        wordHeld = 1,
        wordHeldWithSleepers = 2
    };

    void lockContended();

    std::atomic<std::uint32_t> m_word{wordFree};
    /// The holder's identity (0 when free): only the holder ever finds its own here.
    std::atomic<std::uintptr_t> m_owner{0};
    /// How often the owner has taken the lock; read and written only by the owner.
    std::uint32_t m_depth = 0;
    std::uint32_t m_spinCount;
};

} // namespace qz::sys::thread
