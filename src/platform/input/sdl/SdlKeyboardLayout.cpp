#include "platform/input/sdl/SdlKeyboardLayout.h"

#include "platform/input/UsKeyboardTables.h"

namespace qz::platform::input {

std::unique_ptr<KeyboardLayout> createSdlKeyboardLayout()
{
    return std::make_unique<SdlKeyboardLayout>();
}

std::string SdlKeyboardLayout::name()
{
    return "00000409";
}

std::uint32_t SdlKeyboardLayout::scanToVirtualKey(std::uint32_t scan)
{
    return us::scanToVirtualKey(scan);
}

std::uint32_t SdlKeyboardLayout::virtualKeyToScan(std::uint32_t virtualKey)
{
    return us::virtualKeyToScan(virtualKey);
}

TypedCharacters SdlKeyboardLayout::toUnicode(std::uint32_t virtualKey, std::uint32_t /*scan*/,
                                             const std::uint8_t* state)
{
    TypedCharacters result;
    const bool shift = state != nullptr && (state[ShiftEntry] & 0x80) != 0;
    const bool control = state != nullptr && (state[ControlEntry] & 0x80) != 0;
    if (control) {
        // The US layout has no AltGr characters.
        return result;
    }
    const char16_t typed = us::character(virtualKey, shift);
    if (typed != 0) {
        result.count = 1;
        result.units[0] = typed;
    }
    return result;
}

std::string SdlKeyboardLayout::keyName(std::uint32_t scan, bool extended)
{
    return us::keyName(scan, extended);
}

} // namespace qz::platform::input
