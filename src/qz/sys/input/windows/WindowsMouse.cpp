#include "qz/sys/input/windows/WindowsMouse.h"

#include "platform/input/CursorApi.h"
#include "platform/input/InputSystem.h"
#include "platform/window/Message.h"
#include "qz/sys/input/windows/WindowsTouchDevice.h"

#include <algorithm>

namespace qz::sys::input::windows {

namespace CursorFlags = qz::platform::input::CursorFlags;
using qz::platform::window::Message;
using qz::platform::window::MessageKind;
using qz::platform::window::MouseButton;
using qz::sys::thread::ScopedLock;
namespace HeldButtons = qz::platform::window::HeldButtons;

namespace {
constexpr std::int32_t kButtonCount = 5;
constexpr float kRecaptureDelay = 1.0f;
} // namespace

WindowsMouse::WindowsMouse(IElementChangeListener* listener, qz::platform::input::WindowRef window, float width,
                           float height)
    : BasicHID(listener),
      window_(window),
      width_(width),
      height_(height),
      cursor_(qz::platform::input::InputSystem::current().cursor())
{
}

WindowsMouse::~WindowsMouse()
{
    ScopedLock lock(lock_);
    recaptureTimer_ = -1.0f;
    cursor_.clip(std::nullopt);
    releaseCursor();
}

bool WindowsMouse::initialise(bool changeToTouchscreenOnTouch)
{
    ScopedLock lock(lock_);
    setName(qz::string::DynamicString("System Mouse"));
    buttons().clear();
    pointers().clear();
    wheels().clear();
    const auto info = cursor_.info();
    captureMode_ = info ? static_cast<std::int32_t>(info->flags) : RELEASED;
    for (std::int32_t i = 0; i < kButtonCount; ++i) {
        addButton(HIDButton(ElementIds::MOUSE_BUTTON_FIRST + i));
    }
    addWheel(HIDWheel(ElementIds::MOUSE_WHEEL));
    addPointer(HIDPointer(ElementIds::MOUSE_POINTER, false, true));
    changeToTouchscreenOnTouch_ = changeToTouchscreenOnTouch;
    captureCursor();
    connected_ = true;
    return true;
}

void WindowsMouse::captureCursor()
{
    ScopedLock lock(lock_);
    recaptureTimer_ = -1.0f;
    if (!cursor_.isForeground(window_)) {
        return;
    }
    if (captureMode_ == CURSOR_VISIBLE) {
        cursor_.clip(std::nullopt);
        releaseCursor();
        return;
    }
    if (window_ != nullptr) {
        if (const auto client = cursor_.windowRect(window_)) {
            cursor_.clip(*client);
        }
    }
    const auto info = cursor_.info();
    if (info && info->flags == CursorFlags::Showing) {
        while (cursor_.show(false) >= 0) {
        }
    }
    captureMode_ = CAPTURED;
}

void WindowsMouse::releaseCursor()
{
    ScopedLock lock(lock_);
    cursor_.clip(std::nullopt);
    const auto info = cursor_.info();
    if (info && info->flags == CursorFlags::Hidden) {
        while (cursor_.show(true) < 0) {
        }
    }
    if (captureMode_ != CURSOR_VISIBLE) {
        captureMode_ = RELEASED;
    }
}

void WindowsMouse::setCursorVisible(bool visible)
{
    ScopedLock lock(lock_);
    if (visible) {
        captureMode_ = CURSOR_VISIBLE;
        recaptureTimer_ = -1.0f;
        cursor_.clip(std::nullopt);
        releaseCursor();
    } else {
        captureMode_ = CAPTURED;
        captureCursor();
    }
}

void WindowsMouse::suppressForTouch()
{
    ScopedLock lock(lock_);
    touchSuppression_ = TOUCH_SUPPRESSION_COUNT;
    requestReset();
}

void WindowsMouse::setChangeToTouchscreenOnTouch(bool change)
{
    ScopedLock lock(lock_);
    changeToTouchscreenOnTouch_ = change;
}

void WindowsMouse::setScreenSize(float width, float height)
{
    ScopedLock lock(lock_);
    width_ = width;
    height_ = height;
}

bool WindowsMouse::handleMessage(const Message& message, WindowsTouchDevice* touch)
{
    ScopedLock lock(lock_);
    switch (message.kind) {
    case MessageKind::Move:
    case MessageKind::SetFocus:
        // Captured again a second later, once the window has settled.
        recaptureTimer_ = kRecaptureDelay;
        return true;
    case MessageKind::KillFocus:
        recaptureTimer_ = -1.0f;
        cursor_.clip(std::nullopt);
        releaseCursor();
        return true;
    case MessageKind::MouseMove:
        moveStep(message);
        if (changeToTouchscreenOnTouch_ && touchSuppression_ <= 0 && touch != nullptr) {
            touch->requestReset();
        }
        return true;
    case MessageKind::ButtonDown:
    case MessageKind::ButtonUp: {
        const bool pressed = message.kind == MessageKind::ButtonDown;
        switch (message.button) {
        case MouseButton::Left: buttonStep(0, pressed); break;
        case MouseButton::Right: buttonStep(1, pressed); break;
        case MouseButton::Middle: buttonStep(2, pressed); break;
        case MouseButton::X1: buttonStep(3, pressed); break;
        case MouseButton::X2: buttonStep(4, pressed); break;
        }
        return true;
    }
    case MessageKind::Wheel:
        if (getNumberOfWheels() > 0) {
            setWheelDelta(message.wheel);
        }
        return true;
    default:
        return false;
    }
}

void WindowsMouse::buttonStep(std::int32_t index, bool pressed)
{
    if (touchSuppression_ > 0) {
        --touchSuppression_;
        return;
    }
    if (index >= getNumberOfButtons()) {
        return;
    }
    setButtonState(index, pressed);
}

void WindowsMouse::moveStep(const Message& message)
{
    if (getNumberOfPointers() == 0) {
        return;
    }
    const bool mouseActive = touchSuppression_ <= 0;
    setPointerActive(0, mouseActive);
    if (touchSuppression_ > 0) {
        if (!changeToTouchscreenOnTouch_) {
            touchSuppression_ = 0;
        }
        return;
    }
    // A window of no size (minimised, not shown yet) puts the pointer at the corner rather
    // than letting NaN through the clamp.
    const float x = width_ > 0 ? std::clamp(static_cast<float>(message.x) / width_, 0.0f, 1.0f) : 0.0f;
    const float y = height_ > 0 ? std::clamp(static_cast<float>(message.y) / height_, 0.0f, 1.0f) : 0.0f;
    setPointerPosition(0, x, y);

    constexpr std::uint32_t kHeldBits[kButtonCount] = {HeldButtons::Left, HeldButtons::Right, HeldButtons::Middle,
                                                      HeldButtons::X1, HeldButtons::X2};
    const std::int32_t buttons = std::min(getNumberOfButtons(), kButtonCount);
    for (std::int32_t i = 0; i < buttons; ++i) {
        setButtonState(i, (message.heldButtons & kHeldBits[i]) != 0);
    }
}

void WindowsMouse::update(float seconds)
{
    ScopedLock lock(lock_);
    if (recaptureTimer_ >= 0.0f) {
        const float remaining = recaptureTimer_ - seconds;
        if (remaining > 0.0f) {
            recaptureTimer_ = remaining;
        } else {
            bool anyPressed = false;
            for (std::int32_t i = 0; i < getNumberOfButtons(); ++i) {
                anyPressed = anyPressed || getButton(i).isPressed();
            }
            // While a button is held (a drag of the window) the capture waits.
            if (!anyPressed) {
                captureCursor();
            }
        }
    }
    if (isResetRequested()) {
        resetElements();
    }
}

std::int32_t WindowsMouse::getCaptureMode() const
{
    ScopedLock lock(lock_);
    return captureMode_;
}

std::int32_t WindowsMouse::getTouchSuppression() const
{
    ScopedLock lock(lock_);
    return touchSuppression_;
}

float WindowsMouse::getRecaptureTimer() const
{
    ScopedLock lock(lock_);
    return recaptureTimer_;
}

} // namespace qz::sys::input::windows
