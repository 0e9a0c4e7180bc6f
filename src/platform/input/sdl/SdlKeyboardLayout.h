#pragma once

#include "platform/input/KeyboardLayout.h"

namespace qz::platform::input {

/// The United States layout: SDL gives characters through text input, so the translations
/// the keyboards ask for come from the US tables.
class SdlKeyboardLayout : public KeyboardLayout
{
public:
    std::string name() override;
    std::uint32_t scanToVirtualKey(std::uint32_t scan) override;
    std::uint32_t virtualKeyToScan(std::uint32_t virtualKey) override;
    TypedCharacters toUnicode(std::uint32_t virtualKey, std::uint32_t scan,
                              const std::uint8_t* state) override;
    std::string keyName(std::uint32_t scan, bool extended) override;
};

} // namespace qz::platform::input
