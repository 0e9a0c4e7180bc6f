#pragma once

#include <algorithm>
#include <cstdint>

#include <ctime>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qz::sys::thread {

/// Sleeps while the word holds expected; returns at once when it does not, and on a wake,
/// a signal or spuriously: callers look again.
inline void futexWait(std::uint32_t* word, std::uint32_t expected)
{
    syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

/// Sleeps while the word holds expected, for at most the given microseconds.
inline void futexWaitFor(std::uint32_t* word, std::uint32_t expected, long microseconds)
{
    const timespec timeout{0, microseconds * 1000};
    syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, expected, &timeout, nullptr, 0);
}

/// Wakes up to count threads sleeping on the word.
inline void futexWake(std::uint32_t* word, std::uint32_t count)
{
    syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, static_cast<int>(std::min<std::uint32_t>(count, 0x7FFFFFFF)),
            nullptr, nullptr, 0);
}

} // namespace qz::sys::thread
