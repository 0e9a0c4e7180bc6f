#pragma once

namespace qz::sys::time {

/// The running system clock that the application's scalable timers read.
class RunningSystemTimer
{
public:
    /// Performance counter / frequency, in seconds.
    double getTime() const;
};

} // namespace qz::sys::time
