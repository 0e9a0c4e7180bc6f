#pragma once

#include "platform/input/WindowRef.h"
#include "qz/sys/input/BasicHID.h"
#include "qz/sys/thread/Mutex.h"

namespace qz::platform::input {
class CursorApi;
}

namespace qz::platform::window {
struct Message;
}

namespace qz::sys::input::windows {

class WindowsTouchDevice;

/// The one mouse read from the render window's mouse messages: five buttons, the wheel and
/// a pointer normalised to the client area. It also owns the system cursor, confining and
/// hiding it while the game has the focus. Messages (main thread) and the update (input
/// task) each hold the device's lock throughout.
class WindowsMouse : public BasicHID
{
public:
    static constexpr std::int32_t DEVICE_ID = 15001;
    /// captureMode values.
    static constexpr std::int32_t CAPTURED = 0;
    static constexpr std::int32_t RELEASED = 1;
    static constexpr std::int32_t CURSOR_VISIBLE = 2;
    /// Mouse-button messages ignored after touch input.
    static constexpr std::int32_t TOUCH_SUPPRESSION_COUNT = 10;

    WindowsMouse(IElementChangeListener* listener, qz::platform::input::WindowRef window, float width, float height);
    ~WindowsMouse() override;

    bool initialise(bool changeToTouchscreenOnTouch);
    /// Handles a mouse or focus message; true when it is consumed. touch is the touch device
    /// or null.
    bool handleMessage(const qz::platform::window::Message& message, WindowsTouchDevice* touch);
    void captureCursor();
    void releaseCursor();
    void setCursorVisible(bool visible);
    /// Ignores the next mouse-button messages (touch input synthesises them) and resets.
    void suppressForTouch();
    void setChangeToTouchscreenOnTouch(bool change);
    void setScreenSize(float width, float height);

    std::int32_t getId() const override { return DEVICE_ID; }
    std::int32_t getType() const override { return TYPE_MOUSE; }
    std::int32_t getSubType() const override { return SUBTYPE_WINDOWS_MOUSE; }
    bool isConnected() const override { return connected_; }
    void update(float seconds) override;

    std::int32_t getCaptureMode() const;
    std::int32_t getTouchSuppression() const;
    float getRecaptureTimer() const;

private:
    void moveStep(const qz::platform::window::Message& message);
    void buttonStep(std::int32_t index, bool pressed);

    qz::platform::input::WindowRef window_;
    float width_;
    float height_;
    std::int32_t captureMode_ = RELEASED;
    std::int32_t touchSuppression_ = 0;
    bool connected_ = false;
    bool changeToTouchscreenOnTouch_ = false;
    float recaptureTimer_ = -1.0f;
    mutable qz::sys::thread::Mutex lock_;
    qz::platform::input::CursorApi& cursor_;
};

} // namespace qz::sys::input::windows
