#pragma once

#include "platform/input/TouchApi.h"
#include "qz/sys/input/BasicHID.h"
#include "qz/sys/thread/Mutex.h"

#include <array>

namespace qz::platform::input {
class CursorApi;
}

namespace qz::sys::input::windows {

/// The touch screen, read from the render window's touch messages: a pointer and a button
/// per finger slot, and two momentary buttons for the switch into and out of slate mode.
/// Messages (main thread) and the update (input task) each hold the device's lock.
class WindowsTouchDevice : public BasicHID
{
public:
    /// Ids count on from this by the handler's id base.
    static constexpr std::int32_t DEVICE_ID_BASE = 14000;
    static constexpr std::int32_t MAX_SLOTS = 10;

    WindowsTouchDevice(std::int32_t idBase, IElementChangeListener* listener, qz::platform::input::WindowRef window,
                       std::int32_t touchPoints, float width, float height);

    /// One Touch message: count contacts to read from batch.
    void handleTouch(std::uint32_t count, qz::platform::input::TouchBatch batch);
    void enterSlateMode();
    void leaveSlateMode();
    bool isSlateMode() const;

    std::int32_t getId() const override { return id_; }
    std::int32_t getType() const override { return TYPE_JOYSTICK; }
    std::int32_t getSubType() const override { return SUBTYPE_WINDOWS_TOUCH; }
    bool isConnected() const override { return true; }
    void update(float seconds) override;

private:
    /// The slot of a contact (taking the first free one for a new contact), or -1.
    std::int32_t slotOf(std::uint32_t touchId);
    void pressSlateButton(std::int32_t index);
    bool hasSlateButtons() const;

    std::int32_t id_;
    qz::platform::input::WindowRef window_;
    float width_;
    float height_;
    bool slateMode_ = false;
    std::int32_t firstSlateButton_ = 0;
    std::array<std::int64_t, MAX_SLOTS> touchIds_{};
    mutable qz::sys::thread::Mutex lock_;
    qz::platform::input::TouchApi& touchApi_;
    qz::platform::input::CursorApi& cursor_;
};

} // namespace qz::sys::input::windows
