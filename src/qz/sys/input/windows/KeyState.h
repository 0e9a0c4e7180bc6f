#pragma once

#include <cstdint>

namespace qz::sys::input {
class BasicHID;
}

namespace qz::sys::input::windows {

/// Keys of the keyboard element block that the translation to characters looks at.
namespace Keys {
constexpr std::int32_t Backspace = 14;
constexpr std::int32_t Enter = 28;
constexpr std::int32_t LeftShift = 42;
constexpr std::int32_t RightShift = 54;
constexpr std::int32_t Alt = 56;
constexpr std::int32_t F4 = 62;
constexpr std::int32_t NumLock = 69;
constexpr std::int32_t Delete = 83;
constexpr std::int32_t KeypadEnter = 156;
constexpr std::int32_t AltGr = 184;
constexpr std::int32_t Pause = 197;
constexpr std::int32_t DeleteExtended = 211;
} // namespace Keys

/// The keyboard's own modifier entries of a 256-entry key-state array: Shift from either
/// Shift key; Control and Alt together from either Alt key, so that Alt acts as AltGr.
/// Every other entry is left as it is.
void setModifierEntries(const BasicHID& keyboard, std::uint8_t* keyState);

/// The report of a key that types nothing: its index in the upper 16 bits.
constexpr std::int32_t keyCode(std::int32_t key)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(key) << 16);
}

/// Whether a scan code with the E0 prefix is one of the Shift codes the system sends
/// around extended keys.
constexpr bool isExtendedShiftCode(std::uint32_t scan)
{
    return scan == 42 || scan == 54 || scan == 170 || scan == 182;
}

} // namespace qz::sys::input::windows
