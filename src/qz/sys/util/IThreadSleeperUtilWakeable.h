#pragma once

namespace qz::sys::util {

/// What the frame sleeper wakes (the application).
class IThreadSleeperUtilWakeable
{
public:
    virtual ~IThreadSleeperUtilWakeable() = default;
    virtual void wake() = 0;
};

} // namespace qz::sys::util
