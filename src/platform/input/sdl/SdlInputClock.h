#pragma once

#include "platform/input/InputClock.h"

#include <chrono>
#include <cstdint>

namespace qz::platform::input {

/// The monotonic clock, in seconds since the clock was made.
class SdlInputClock : public InputClock
{
public:
    double nowSeconds() const override;

    /// An SDL event time stamp (milliseconds since SDL started) on this clock.
    double secondsOfTimestamp(std::uint32_t sdlMilliseconds) const;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace qz::platform::input
