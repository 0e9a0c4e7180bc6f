#pragma once

namespace qz::sys::thread {

/// The work of a thread: run is the thread's body.
class IThreadEntry
{
public:
    virtual ~IThreadEntry() = default;
    virtual void run() = 0;
};

} // namespace qz::sys::thread
