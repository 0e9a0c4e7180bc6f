#include "qz/sys/input/windows/DirectInputKeyboard.h"

#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardLayout.h"

namespace qz::sys::input::windows {

namespace {

constexpr std::int32_t KEY_LEFT_SHIFT = 42;
constexpr std::int32_t KEY_RIGHT_SHIFT = 54;
constexpr std::int32_t KEY_LEFT_ALT = 56;
constexpr std::int32_t KEY_RIGHT_ALT = 184;
constexpr std::int32_t KEY_BACKSPACE = 14;
constexpr std::int32_t KEY_ENTER = 28;
constexpr std::int32_t KEY_PAD_ENTER = 156;
constexpr std::int32_t KEY_DELETE = 211;
constexpr std::uint32_t SCAN_DELETE = 83;

} // namespace

DirectInputKeyboard::DirectInputKeyboard(IElementChangeListener* listener)
    : BasicKeyboard(listener), sticks_(qz::platform::input::InputSystem::current().sticks()),
      layout_(qz::platform::input::InputSystem::current().layout())
{
    for (std::int32_t key = 0; key < 256; ++key) {
        addButton(HIDButton(key));
    }
    // Character messages repeat by themselves.
    setKeyRepeatEnabled(false);
}

DirectInputKeyboard::~DirectInputKeyboard()
{
    if (device_ != 0) {
        sticks_.unacquire(device_);
        sticks_.close(device_);
    }
}

bool DirectInputKeyboard::initialize(void*, qz::platform::input::StickHandle device)
{
    qz::sys::thread::ScopedLock lock(lock_);
    device_ = device;
    setName("DirectInput System Keyboard");
    if (!sticks_.setFormat(device_, qz::platform::input::StickFormat::Keyboard256)) {
        return false;
    }
    if (!sticks_.setCooperation(device_, false, false)) {
        return false;
    }
    sticks_.setCooperation(device_, false, true);
    sticks_.acquire(device_);
    initialized_ = true;
    return true;
}

void DirectInputKeyboard::update(float seconds)
{
    qz::sys::thread::ScopedLock lock(lock_);
    if (isResetRequested()) {
        resetElements();
    }
    std::uint8_t state[256];
    if (sticks_.state(device_, state, sizeof(state)) != qz::platform::input::StickResult::Ok) {
        sticks_.acquire(device_);
        if (sticks_.state(device_, state, sizeof(state)) != qz::platform::input::StickResult::Ok) {
            return;
        }
    }
    for (std::int32_t key = 0; key < 256; ++key) {
        const bool pressed = (state[key] & 0x80) != 0;
        if (pressed == getButton(key).isPressed()) {
            continue;
        }
        keyState_[key] = state[key];
        setButtonState(key, pressed);
        if (pressed) {
            if (isCharacterInputEnabled()) {
                startKeyRepeat(key);
                typeKey(key);
            }
        } else {
            stopKeyRepeat();
        }
    }
    updateKeyRepeat(seconds);
}

void DirectInputKeyboard::typeKey(std::int32_t key)
{
    qz::sys::thread::ScopedLock lock(lock_);
    if (key == KEY_PAD_ENTER) {
        return;
    }
    if (key >= 128 && key != KEY_DELETE) {
        setCharacterCode(key * 65536);
        return;
    }
    const std::uint32_t scan = key == KEY_DELETE ? SCAN_DELETE : static_cast<std::uint32_t>(key);
    const std::uint32_t virtualKey = layout_.scanToVirtualKey(scan);
    if (virtualKey == 0) {
        setCharacterCode(key * 65536);
        return;
    }
    std::uint8_t translationState[256] = {};
    auto held = [this](std::int32_t k) { return getButton(k).isPressed(); };
    if (held(KEY_LEFT_SHIFT) || held(KEY_RIGHT_SHIFT)) {
        translationState[qz::platform::input::KeyboardLayout::ShiftEntry] = 0x80;
    }
    // Either Alt counts as AltGr (Control and Alt), so that AltGr characters type nothing here.
    if (held(KEY_LEFT_ALT) || held(KEY_RIGHT_ALT)) {
        translationState[qz::platform::input::KeyboardLayout::ControlEntry] = 0x80;
        translationState[qz::platform::input::KeyboardLayout::AltEntry] = 0x80;
    }
    const qz::platform::input::TypedCharacters typed = layout_.toUnicode(virtualKey, scan, translationState);
    if (typed.count == 0) {
        setCharacterCode(key * 65536);
    }
}

std::int32_t DirectInputKeyboard::typeCharacters(std::uint32_t code, std::int32_t repeatCount)
{
    qz::sys::thread::ScopedLock lock(lock_);
    if (code > 0xFFFF) {
        return 0;
    }
    for (std::int32_t i = 0; i < repeatCount; ++i) {
        if (code == 8) {
            setCharacterCode(KEY_BACKSPACE * 65536);
        } else if (code == 13) {
            setCharacterCode(KEY_ENTER * 65536);
        } else if (code != 0) {
            setCharacterCode(static_cast<std::int32_t>(code));
        }
    }
    return repeatCount;
}

} // namespace qz::sys::input::windows
