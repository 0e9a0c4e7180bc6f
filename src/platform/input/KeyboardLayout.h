#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qz::platform::input {

/// What toUnicode produced.
struct TypedCharacters
{
    /// -1 a dead key (units[0] is its accent), 0 nothing, else the number of units.
    std::int32_t count = 0;
    std::array<char16_t, 8> units{};
};

/// The keyboard layout in use: its name and translations between scan codes, virtual keys
/// and characters. Serves the raw and window-message keyboards and the handler's key names.
class KeyboardLayout
{
public:
    /// Entries of the key-state array that toUnicode reads (bit 0x80: held).
    static constexpr std::size_t ShiftEntry = 0x10;
    static constexpr std::size_t ControlEntry = 0x11;
    static constexpr std::size_t AltEntry = 0x12;

    virtual ~KeyboardLayout() = default;

    /// The layout's identifier, 8 upper-case hexadecimal digits ("00000409"); "" on failure.
    virtual std::string name() = 0;
    /// The virtual key of a set-1 scan code (0..255, no prefix); 0 when there is none.
    virtual std::uint32_t scanToVirtualKey(std::uint32_t scan) = 0;
    /// The scan code of a virtual key; 0 when there is none.
    virtual std::uint32_t virtualKeyToScan(std::uint32_t virtualKey) = 0;
    /// The characters the key types with the modifiers held in state (256 entries). A dead
    /// key is kept and combined with the next key, as the layout's own typing would.
    virtual TypedCharacters toUnicode(std::uint32_t virtualKey, std::uint32_t scan,
                                      const std::uint8_t* state) = 0;
    /// The key's display name in UTF-8; "" when it has none.
    virtual std::string keyName(std::uint32_t scan, bool extended) = 0;
};

/// The scripted back end (tests downcast to ScriptedKeyboardLayout): US tables with
/// scriptable dead keys, AltGr characters and name.
std::unique_ptr<KeyboardLayout> createScriptedKeyboardLayout();
/// The SDL back end: US tables.
std::unique_ptr<KeyboardLayout> createSdlKeyboardLayout();

} // namespace qz::platform::input
