#pragma once

#include <csignal>
#include <cstddef>

namespace qz::platform::crash {

/// Gives the calling thread a stack of its own for signal handlers while the object
/// lives, so that a fault on that thread, a stack overflow included, can still be
/// handled. A thread that already has an alternate stack of at least minimumSize keeps
/// it; a smaller one is put back when the object goes. Made and destroyed on the thread
/// it serves (at the start and end of the thread's body).
class AlternateSignalStack
{
public:
    static constexpr std::size_t minimumSize = 64 * 1024;

    AlternateSignalStack();
    ~AlternateSignalStack();
    AlternateSignalStack(const AlternateSignalStack&) = delete;
    AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;

    /// The thread has a usable alternate stack (its own one, or the one made here).
    bool isActive() const { return active_; }

private:
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    stack_t previous_{};
    bool active_ = false;
};

} // namespace qz::platform::crash
