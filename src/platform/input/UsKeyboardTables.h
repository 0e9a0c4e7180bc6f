#pragma once

#include <cstdint>

namespace qz::platform::input {

/// The United States keyboard layout's tables, shared by the layout back ends.
namespace us {

/// The virtual key of a set-1 scan code (keypad keys give their navigation keys); 0 for none.
std::uint32_t scanToVirtualKey(std::uint32_t scan);
/// The first scan code whose virtual key is virtualKey; 0 for none.
std::uint32_t virtualKeyToScan(std::uint32_t virtualKey);
/// The character a virtual key types, with or without Shift; 0 when it types none.
char16_t character(std::uint32_t virtualKey, bool shift);
/// The key's display name; "" when it has none.
const char* keyName(std::uint32_t scan, bool extended);

} // namespace us
} // namespace qz::platform::input
