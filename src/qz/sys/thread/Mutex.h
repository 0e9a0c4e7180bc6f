#pragma once

#include <mutex>

namespace qz::sys::thread {

/// The engine's lock: re-entrant (the owning thread may lock it again and must unlock as
/// often), usable with std::lock_guard and std::unique_lock.
class Mutex
{
public:
    Mutex() = default;
    ~Mutex() = default;

    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    void unlock();
    /// Takes the lock when it is free or already held by this thread.
    bool tryLock();

    // Standard lockable spelling, so the standard lock helpers accept a Mutex.
    bool try_lock() { return tryLock(); }

private:
    std::recursive_mutex mutex_;
};

/// Holds a Mutex for the lifetime of a scope.
class ScopedLock
{
public:
    explicit ScopedLock(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~ScopedLock() { mutex_.unlock(); }

    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Mutex& mutex_;
};

} // namespace qz::sys::thread
