#include "qz/sys/input/windows/WindowsMessageDeviceManager.h"

#include "platform/input/InputSystem.h"
#include "platform/input/TouchApi.h"
#include "platform/window/Message.h"

namespace qz::sys::input::windows {

using qz::platform::window::Message;
using qz::platform::window::MessageKind;
using qz::sys::thread::ScopedLock;
namespace DigitizerFlags = qz::platform::input::DigitizerFlags;

WindowsMessageDeviceManager::WindowsMessageDeviceManager(qz::platform::input::WindowRef window,
                                                         IElementChangeListener* listener, float width, float height,
                                                         bool disableSlateModeDetection, bool touchscreenEnabled,
                                                         bool disableTouchscreen)
    : window_(window),
      listener_(listener),
      width_(width),
      height_(height),
      disableSlateModeDetection_(disableSlateModeDetection),
      touchAvailable_(touchscreenEnabled),
      disableTouchscreen_(disableTouchscreen)
{
}

WindowsMessageDeviceManager::~WindowsMessageDeviceManager()
{
    ScopedLock lock(lock_);
    touch_.reset();
    mouse_.reset();
    keyboard_.reset();
}

bool WindowsMessageDeviceManager::prepareTouch()
{
    ScopedLock lock(lock_);
    qz::platform::input::TouchApi& touchApi = qz::platform::input::InputSystem::current().touch();
    if (!touchApi.available()) {
        touchAvailable_ = false;
    }
    if (!touchAvailable_) {
        return false;
    }
    touchPoints_ = SINGLE_TOUCH_POINTS;
    if (disableTouchscreen_) {
        return false;
    }
    touchAvailable_ = false;
    const std::uint32_t digitizer = touchApi.digitizer();
    if ((digitizer & DigitizerFlags::Ready) == 0) {
        return false;
    }
    if (!touchApi.isRegistered(window_) && !touchApi.registerWindow(window_)) {
        return false;
    }
    touchAvailable_ = true;
    if ((digitizer & DigitizerFlags::MultiInput) != 0) {
        touchPoints_ = MULTI_TOUCH_POINTS;
    }
    return true;
}

void WindowsMessageDeviceManager::createSystemMouse()
{
    ScopedLock lock(lock_);
    auto* mouse = new WindowsMouse(listener_, window_, width_, height_);
    mouse->initialise(changeToTouchscreenOnTouch_);
    mouse_.resetTo(mouse);
}

void WindowsMessageDeviceManager::createSystemKeyboard()
{
    ScopedLock lock(lock_);
    auto* keyboard = new WindowsKeyboard(listener_);
    keyboard->connect(qz::string::DynamicString("Windows System Keyboard"));
    keyboard_.resetTo(keyboard);
}

void WindowsMessageDeviceManager::createTouchDevice(std::int32_t idBase, bool changeToTouchscreenOnTouch)
{
    ScopedLock lock(lock_);
    touch_.reset();
    changeToTouchscreenOnTouch_ = changeToTouchscreenOnTouch;
    if (mouse_) {
        mouse_->setChangeToTouchscreenOnTouch(changeToTouchscreenOnTouch);
    }
    touch_.resetTo(new WindowsTouchDevice(idBase, listener_, window_, touchPoints_, width_, height_));
}

void WindowsMessageDeviceManager::setCursorVisible(bool visible)
{
    ScopedLock lock(lock_);
    if (mouse_) {
        mouse_->setCursorVisible(visible);
    }
}

bool WindowsMessageDeviceManager::handleMessage(const Message& message)
{
    ScopedLock lock(lock_);
    if (keyboard_ && keyboard_->handleMessage(message)) {
        return true;
    }
    if (mouse_ && mouse_->handleMessage(message, touch_.get())) {
        return true;
    }
    if (message.kind == MessageKind::SettingChange) {
        if (disableSlateModeDetection_ || !message.settingText) {
            return true;
        }
        if (*message.settingText != "ConvertibleSlateMode") {
            return false;
        }
        if (message.settingValue == 0 && touch_) {
            touch_->enterSlateMode();
            if (mouse_) {
                mouse_->suppressForTouch();
            }
            if (keyboard_) {
                keyboard_->requestReset();
            }
        } else if (message.settingValue == 1 && touch_) {
            touch_->leaveSlateMode();
        }
        return false;
    }
    if (message.kind == MessageKind::Touch) {
        if (touch_) {
            touch_->handleTouch(message.touchCount, message.touchBatch);
            if (mouse_) {
                mouse_->suppressForTouch();
            }
            if (changeToTouchscreenOnTouch_ && keyboard_) {
                keyboard_->requestReset();
            }
        }
        return false;
    }
    return false;
}

void WindowsMessageDeviceManager::releaseDevices()
{
    ScopedLock lock(lock_);
    keyboard_.reset();
    mouse_.reset();
    touch_.reset();
}

bool WindowsMessageDeviceManager::hasKeyboard() const
{
    ScopedLock lock(lock_);
    return static_cast<bool>(keyboard_);
}

bool WindowsMessageDeviceManager::hasMouse() const
{
    ScopedLock lock(lock_);
    return static_cast<bool>(mouse_);
}

bool WindowsMessageDeviceManager::hasTouchDevice() const
{
    ScopedLock lock(lock_);
    return static_cast<bool>(touch_);
}

bool WindowsMessageDeviceManager::hasDevices() const
{
    ScopedLock lock(lock_);
    return keyboard_ || mouse_ || touch_;
}

WindowsKeyboard* WindowsMessageDeviceManager::getKeyboard() const
{
    ScopedLock lock(lock_);
    return keyboard_.get();
}

WindowsMouse* WindowsMessageDeviceManager::getMouse() const
{
    ScopedLock lock(lock_);
    return mouse_.get();
}

WindowsTouchDevice* WindowsMessageDeviceManager::getTouchDevice() const
{
    ScopedLock lock(lock_);
    return touch_.get();
}

bool WindowsMessageDeviceManager::isTouchAvailable() const
{
    ScopedLock lock(lock_);
    return touchAvailable_;
}

void WindowsMessageDeviceManager::clearTouchAvailable()
{
    ScopedLock lock(lock_);
    touchAvailable_ = false;
}

bool WindowsMessageDeviceManager::isTouchscreenDisabled() const
{
    ScopedLock lock(lock_);
    return disableTouchscreen_;
}

void WindowsMessageDeviceManager::setTouchscreenDisabled(bool disabled)
{
    ScopedLock lock(lock_);
    disableTouchscreen_ = disabled;
}

std::int32_t WindowsMessageDeviceManager::getTouchPoints() const
{
    ScopedLock lock(lock_);
    return touchPoints_;
}

} // namespace qz::sys::input::windows
