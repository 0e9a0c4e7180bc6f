#include "platform/input/ScriptedInputClock.h"

namespace qz::platform::input {

std::unique_ptr<InputClock> createScriptedInputClock()
{
    return std::make_unique<ScriptedInputClock>();
}

void ScriptedInputClock::advance(double seconds)
{
    double expected = now_.load(std::memory_order_acquire);
    while (!now_.compare_exchange_weak(expected, expected + seconds, std::memory_order_acq_rel)) {
    }
}

} // namespace qz::platform::input
