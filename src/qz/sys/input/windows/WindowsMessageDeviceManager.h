#pragma once

#include "platform/input/WindowRef.h"
#include "qz/lang/SharedPointer.h"
#include "qz/sys/input/windows/WindowsKeyboard.h"
#include "qz/sys/input/windows/WindowsMouse.h"
#include "qz/sys/input/windows/WindowsTouchDevice.h"
#include "qz/sys/thread/Mutex.h"

namespace qz::platform::window {
struct Message;
}

namespace qz::sys::input::windows {

/// Owns the devices fed by the render window's messages (keyboard, mouse, touch screen) and
/// dispatches each message to them, turning the slate-mode setting change and touch
/// messages into slate buttons, touch input and resets.
///
/// Messages arrive on the main thread while the handler creates and drops the devices from
/// the input module: the manager's lock covers both, and is taken before a device's lock.
class WindowsMessageDeviceManager
{
public:
    static constexpr std::int32_t SINGLE_TOUCH_POINTS = 1;
    static constexpr std::int32_t MULTI_TOUCH_POINTS = 10;

    WindowsMessageDeviceManager(qz::platform::input::WindowRef window, IElementChangeListener* listener, float width,
                                float height, bool disableSlateModeDetection, bool touchscreenEnabled,
                                bool disableTouchscreen);
    ~WindowsMessageDeviceManager();

    WindowsMessageDeviceManager(const WindowsMessageDeviceManager&) = delete;
    WindowsMessageDeviceManager& operator=(const WindowsMessageDeviceManager&) = delete;

    /// Checks the touch support of the system and window; true when touch is available.
    bool prepareTouch();
    void createSystemMouse();
    void createSystemKeyboard();
    void createTouchDevice(std::int32_t idBase, bool changeToTouchscreenOnTouch);
    void setCursorVisible(bool visible);
    /// Offers a message to the devices; true when it is consumed.
    bool handleMessage(const qz::platform::window::Message& message);
    /// Drops the keyboard, the mouse and the touch device.
    void releaseDevices();

    bool hasKeyboard() const;
    bool hasMouse() const;
    bool hasTouchDevice() const;
    bool hasDevices() const;
    WindowsKeyboard* getKeyboard() const;
    WindowsMouse* getMouse() const;
    WindowsTouchDevice* getTouchDevice() const;
    bool isTouchAvailable() const;
    void clearTouchAvailable();
    bool isTouchscreenDisabled() const;
    void setTouchscreenDisabled(bool disabled);
    std::int32_t getTouchPoints() const;

private:
    qz::platform::input::WindowRef window_;
    IElementChangeListener* listener_;
    float width_;
    float height_;
    bool changeToTouchscreenOnTouch_ = false;
    bool disableSlateModeDetection_;
    bool touchAvailable_;
    bool disableTouchscreen_;
    std::int32_t touchPoints_ = SINGLE_TOUCH_POINTS;
    qz::lang::SharedPointer<WindowsKeyboard> keyboard_;
    qz::lang::SharedPointer<WindowsMouse> mouse_;
    qz::lang::SharedPointer<WindowsTouchDevice> touch_;
    mutable qz::sys::thread::Mutex lock_;
};

} // namespace qz::sys::input::windows
