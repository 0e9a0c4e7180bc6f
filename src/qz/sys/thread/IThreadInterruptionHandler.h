#pragma once

namespace qz::sys::thread {

/// Told when an alertable sleep of its thread was ended by an alert rather than by time.
class IThreadInterruptionHandler
{
public:
    virtual ~IThreadInterruptionHandler() = default;
    virtual void onInterrupted(bool interrupted) = 0;
};

} // namespace qz::sys::thread
