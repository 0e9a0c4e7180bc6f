#pragma once

#include <cstdint>

namespace qz::sys::input::windows {

/// Tells whether a game controller is a pad that the pad service reads, so that it is read
/// once, as a pad, and not also as a joystick.
class GamepadIdentification
{
public:
    /// True when a plug-and-play device marked as a pad ("IG_") has the vendor and product
    /// numbers of productGuid (vendor in the low and product in the high 16 bits of its
    /// first 32-bit part). Any failure of the device query answers false.
    static bool isXInputDevice(const std::uint8_t (&productGuid)[16]);
};

} // namespace qz::sys::input::windows
