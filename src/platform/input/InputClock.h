#pragma once

#include <memory>

namespace qz::platform::input {

/// The time base of input: seconds since the clock started, on every thread.
class InputClock
{
public:
    virtual ~InputClock() = default;

    virtual double nowSeconds() const = 0;
};

/// A clock that only moves when told to (ScriptedInputClock).
std::unique_ptr<InputClock> createScriptedInputClock();
/// The monotonic system clock.
std::unique_ptr<InputClock> createSdlInputClock();

} // namespace qz::platform::input
