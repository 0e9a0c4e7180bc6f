#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qz::platform::window {

/// What a window message reports.
enum class MessageKind : std::uint16_t
{
    None,
    Close,
    Destroy,
    Quit,
    KeyDown,
    KeyUp,
    SysKeyDown,
    SysKeyUp,
    Char,
    SysChar,
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    SetFocus,
    KillFocus,
    Move,
    Size,
    DisplayChange,
    Touch,
    SettingChange,
    DeviceChange,
    RawInput,
};

/// The mouse button of a ButtonDown or ButtonUp message.
enum class MouseButton : std::uint8_t
{
    Left,
    Right,
    Middle,
    X1,
    X2,
};

/// Bits of Message::heldButtons: the mouse buttons held while a mouse message was made.
namespace HeldButtons {
constexpr std::uint32_t Left = 0x1;
constexpr std::uint32_t Right = 0x2;
constexpr std::uint32_t Middle = 0x10;
constexpr std::uint32_t X1 = 0x20;
constexpr std::uint32_t X2 = 0x40;
} // namespace HeldButtons

/// Values of Message::deviceEvent.
namespace DeviceEvent {
constexpr std::uint32_t NodesChanged = 0x7;
constexpr std::uint32_t Arrival = 0x8000;
constexpr std::uint32_t RemoveComplete = 0x8004;
} // namespace DeviceEvent

/// Virtual-key codes the input devices look at.
namespace VirtualKey {
constexpr std::uint32_t Pause = 0x13;
} // namespace VirtualKey

/// The key of a (Sys)Key message.
struct KeyInfo
{
    /// Layout-independent virtual-key code.
    std::uint32_t virtualKey = 0;
    /// Set-1 scan code without the extended prefix (0..255).
    std::uint32_t scan = 0;
    /// The key carries the E0 prefix.
    bool extended = false;
};

/// One message of a window, as the pump hands it to the window's procedure and hook.
/// Only the fields of its kind are meaningful.
struct Message
{
    MessageKind kind = MessageKind::None;
    /// (Sys)KeyDown, (Sys)KeyUp.
    KeyInfo key;
    /// Repeat count of a key or character message (at least 1 when sent by a pump).
    std::uint16_t repeat = 1;
    /// (Sys)Char: one UTF-16 code unit.
    char16_t ch = 0;
    /// Mouse messages: client position in pixels (signed, may lie outside the client area);
    /// Move: the client area's new screen position; Size: the new client size.
    std::int32_t x = 0;
    std::int32_t y = 0;
    /// Mouse messages: HeldButtons bits.
    std::uint32_t heldButtons = 0;
    /// ButtonDown, ButtonUp.
    MouseButton button = MouseButton::Left;
    /// Wheel: movement, 120 a notch, positive away from the user.
    std::int32_t wheel = 0;
    /// Touch: the number of contacts in the batch and the batch to read them from.
    std::uint16_t touchCount = 0;
    std::uint64_t touchBatch = 0;
    /// SettingChange: the changed setting's value selector and name (none when the sender
    /// named no setting).
    std::uint32_t settingValue = 0;
    std::optional<std::string> settingText;
    /// DeviceChange: a DeviceEvent value.
    std::uint32_t deviceEvent = 0;
    /// RawInput: the record to read through the raw input API.
    std::uint64_t rawHandle = 0;
};

} // namespace qz::platform::window
