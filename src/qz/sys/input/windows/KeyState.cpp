#include "qz/sys/input/windows/KeyState.h"

#include "platform/input/KeyboardLayout.h"
#include "qz/sys/input/BasicHID.h"

namespace qz::sys::input::windows {

namespace {
bool pressed(const BasicHID& keyboard, std::int32_t key)
{
    return key < keyboard.getNumberOfButtons() && keyboard.getButton(key).isPressed();
}
} // namespace

void setModifierEntries(const BasicHID& keyboard, std::uint8_t* keyState)
{
    using Layout = qz::platform::input::KeyboardLayout;
    const bool shift = pressed(keyboard, Keys::LeftShift) || pressed(keyboard, Keys::RightShift);
    const bool alt = pressed(keyboard, Keys::Alt) || pressed(keyboard, Keys::AltGr);
    keyState[Layout::ShiftEntry] = shift ? 0x80 : 0;
    keyState[Layout::ControlEntry] = alt ? 0x80 : 0;
    keyState[Layout::AltEntry] = alt ? 0x80 : 0;
}

} // namespace qz::sys::input::windows
