#include "qz/sys/input/windows/RawKeyboard.h"

#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardLayout.h"
#include "qz/sys/input/windows/KeyState.h"

#include <algorithm>

namespace qz::sys::input::windows {

std::string bracketSafeName(const std::string& interfaceName)
{
    std::string result = interfaceName;
    for (char& c : result) {
        if (c == '+' || c == '[' || c == ']') {
            c = ' ';
        }
    }
    return result;
}

RawKeyboard::RawKeyboard(std::int32_t id, IElementChangeListener* listener, const std::string& interfaceName)
    : BasicKeyboard(listener), id_(id), layout_(qz::platform::input::InputSystem::current().layout())
{
    for (std::int32_t key = 0; key <= ElementIds::KEY_LAST; ++key) {
        addButton(HIDButton(key));
    }
    // Repeats come as further key-down records from the system.
    setKeyRepeatEnabled(false);
    const std::string name = "Raw input keyboard [" + bracketSafeName(interfaceName) + "]";
    setName(qz::string::DynamicString(name.c_str()));
}

void RawKeyboard::update(float seconds)
{
    qz::sys::thread::ScopedLock lock(lock_);
    if (isResetRequested()) {
        resetElements();
    }
    updateKeyRepeat(seconds);
}

void RawKeyboard::report(std::int32_t code)
{
    setCharacterCode(code);
}

void RawKeyboard::reportPendingDeadCharacters()
{
    while (!pendingDeadCharacters_.empty()) {
        const std::int32_t code = pendingDeadCharacters_.front();
        pendingDeadCharacters_.pop_front();
        report(code);
    }
}

void RawKeyboard::typeKey(std::int32_t key)
{
    qz::sys::thread::ScopedLock lock(lock_);
    std::uint32_t scan = 0;
    if (key >= 0 && key < 128) {
        scan = static_cast<std::uint32_t>(key);
    } else if (key == Keys::KeypadEnter) {
        // Typed as the main Enter key.
        scan = Keys::Enter;
    } else if (key == Keys::DeleteExtended) {
        scan = Keys::Delete;
    } else {
        report(keyCode(key));
        return;
    }
    const std::uint32_t virtualKey = layout_.scanToVirtualKey(scan);
    if (virtualKey == 0) {
        report(keyCode(key));
        return;
    }
    setModifierEntries(*this, keyState_.data());
    const qz::platform::input::TypedCharacters typed = layout_.toUnicode(virtualKey, scan, keyState_.data());
    if (typed.count < 0) {
        // A dead key: its accent waits for the next key, unless one waits already, which is
        // then reported and the new one dropped.
        if (pendingDeadCharacters_.empty()) {
            pendingDeadCharacters_.push_back(typed.units[0]);
        } else {
            reportPendingDeadCharacters();
        }
        return;
    }
    if (typed.count == 0) {
        report(keyCode(key));
        return;
    }
    if (typed.count == 1) {
        std::int32_t code = typed.units[0];
        if (!pendingDeadCharacters_.empty() && code == 0x20) {
            code = pendingDeadCharacters_.front();
        }
        pendingDeadCharacters_.clear();
        report(code);
        return;
    }
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(typed.count), typed.units.size());
    for (std::size_t i = 0; i < count; ++i) {
        report(typed.units[i]);
    }
    pendingDeadCharacters_.clear();
}

} // namespace qz::sys::input::windows
