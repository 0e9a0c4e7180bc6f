#pragma once

#include "platform/input/InputClock.h"

#include <atomic>

namespace qz::platform::input {

/// A clock that stands still until a test moves it.
class ScriptedInputClock : public InputClock
{
public:
    double nowSeconds() const override { return now_.load(std::memory_order_acquire); }

    void advance(double seconds);
    void set(double seconds) { now_.store(seconds, std::memory_order_release); }

private:
    std::atomic<double> now_{0.0};
};

} // namespace qz::platform::input
