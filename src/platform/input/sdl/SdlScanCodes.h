#pragma once

#include <cstdint>

namespace qz::platform::input::sdl {

/// A key as the engine's keyboards see it: its set-1 scan code and E0 prefix.
struct Set1Key
{
    std::uint8_t scan = 0;
    bool extended = false;
};

/// The set-1 key of an SDL scan code; scan 0 when the key has none. Pause has no set-1 make
/// code of its own (it sends E1 1D 45) and gives scan 0x45 with pause set.
Set1Key toSet1(int sdlScanCode, bool* pause = nullptr);

} // namespace qz::platform::input::sdl
