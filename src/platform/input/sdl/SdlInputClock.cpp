#include "platform/input/sdl/SdlInputClock.h"

#include <SDL.h>

namespace qz::platform::input {

std::unique_ptr<InputClock> createSdlInputClock()
{
    return std::make_unique<SdlInputClock>();
}

double SdlInputClock::nowSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SdlInputClock::secondsOfTimestamp(std::uint32_t sdlMilliseconds) const
{
    // How long ago the event was, by SDL's own millisecond clock, taken off this clock's now.
    const std::uint32_t ticks = SDL_GetTicks();
    const std::uint32_t age = ticks - sdlMilliseconds;
    return nowSeconds() - static_cast<double>(age) / 1000.0;
}

} // namespace qz::platform::input
