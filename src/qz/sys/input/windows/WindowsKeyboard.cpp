#include "qz/sys/input/windows/WindowsKeyboard.h"

#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardLayout.h"
#include "platform/window/Message.h"
#include "qz/sys/input/windows/KeyState.h"

namespace qz::sys::input::windows {

using qz::platform::window::Message;
using qz::platform::window::MessageKind;
using qz::sys::thread::ScopedLock;

WindowsKeyboard::WindowsKeyboard(IElementChangeListener* listener)
    : BasicKeyboard(listener), layout_(qz::platform::input::InputSystem::current().layout())
{
    for (std::int32_t key = 0; key <= ElementIds::KEY_LAST; ++key) {
        addButton(HIDButton(key));
    }
}

void WindowsKeyboard::connect(const qz::string::DynamicString& name)
{
    ScopedLock lock(lock_);
    setName(name);
    connected_ = true;
}

bool WindowsKeyboard::handleMessage(const Message& message)
{
    switch (message.kind) {
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown:
        return handleKey(message, true);
    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp:
        return handleKey(message, false);
    case MessageKind::Char:
        handleCharacters(message);
        return true;
    default:
        return false;
    }
}

bool WindowsKeyboard::handleKey(const Message& message, bool down)
{
    std::int32_t key = 0;
    if (message.key.virtualKey == qz::platform::window::VirtualKey::Pause) {
        key = Keys::Pause;
    } else {
        const std::uint32_t scan = message.key.scan & 0xFF;
        key = static_cast<std::int32_t>(scan);
        if (message.key.extended) {
            if (isExtendedShiftCode(scan)) {
                return true;
            }
            key += 128;
        }
    }
    if (key > ElementIds::KEY_LAST) {
        return true;
    }
    {
        ScopedLock lock(lock_);
        if (down) {
            keyDown(key);
        } else {
            keyUp(key);
        }
    }
    // Alt, F4 and AltGr go on to the window procedure, which handles closing the window.
    return key != Keys::Alt && key != Keys::F4 && key != Keys::AltGr;
}

void WindowsKeyboard::handleCharacters(const Message& message)
{
    std::int32_t code = message.ch;
    if (message.ch == 8) {
        code = keyCode(Keys::Backspace);
    } else if (message.ch == 13) {
        code = keyCode(Keys::Enter);
    }
    ScopedLock lock(lock_);
    for (std::uint32_t i = 0; i < message.repeat; ++i) {
        setCharacterCode(code);
    }
}

void WindowsKeyboard::update(float seconds)
{
    ScopedLock lock(lock_);
    if (isResetRequested()) {
        resetElements();
    }
    updateKeyRepeat(seconds);
}

void WindowsKeyboard::typeKey(std::int32_t key)
{
    ScopedLock lock(lock_);
    std::uint32_t scan = 0;
    if (key >= 0 && key < 128) {
        scan = static_cast<std::uint32_t>(key);
    } else if (key == Keys::KeypadEnter) {
        // Its character message reports it.
        return;
    } else if (key == Keys::DeleteExtended) {
        scan = Keys::Delete;
    } else {
        setCharacterCode(keyCode(key));
        return;
    }
    const std::uint32_t virtualKey = layout_.scanToVirtualKey(scan);
    if (virtualKey == 0) {
        setCharacterCode(keyCode(key));
        return;
    }
    setModifierEntries(*this, keyState_.data());
    if (layout_.toUnicode(virtualKey, scan, keyState_.data()).count == 0) {
        setCharacterCode(keyCode(key));
    }
}

} // namespace qz::sys::input::windows
