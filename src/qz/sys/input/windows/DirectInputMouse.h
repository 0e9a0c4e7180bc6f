#pragma once

#include "platform/input/StickApi.h"
#include "qz/sys/input/BasicHID.h"

#include <cstdint>

namespace qz::platform::input {
class CursorApi;
}

namespace qz::sys::input::windows {

class DirectInputManager;

/// The system mouse read through the stick service: relative movement while captured,
/// else the system cursor's position in the window; the wheel; up to 8 buttons.
class DirectInputMouse : public BasicHID
{
public:
    static constexpr std::int32_t ID = 3300;

    /// manager is not owned and may be null.
    DirectInputMouse(IElementChangeListener* listener, DirectInputManager* manager, float screenWidth,
                     float screenHeight);
    ~DirectInputMouse() override;

    std::int32_t getId() const override { return ID; }
    std::int32_t getType() const override { return TYPE_MOUSE; }
    std::int32_t getSubType() const override { return SUBTYPE_DIRECTINPUT_MOUSE; }
    bool isConnected() const override { return device_ != 0 && initialized_; }
    void update(float seconds) override;

    /// Takes the opened system mouse (owned from now on); false when it cannot be set up.
    bool initialize(void* window, qz::platform::input::StickHandle device, bool warpCursor, bool absoluteMode,
                    bool captureDisabled);
    /// A capture waits for applyPendingCapture; a release is applied at once.
    bool setCaptured(bool capture);
    bool applyCapture(bool exclusive);
    /// Applies a waiting capture once no button is held.
    void applyPendingCapture();
    void setScreenSize(float width, float height);

    bool isCaptured() const { return captured_; }
    bool isCapturePending() const { return capturePending_; }

private:
    /// The window centre in screen pixels.
    void centreOnScreen(std::int32_t& x, std::int32_t& y);

    qz::platform::input::StickApi& sticks_;
    qz::platform::input::CursorApi& cursor_;
    qz::platform::input::StickHandle device_ = 0;
    DirectInputManager* manager_;
    std::int32_t lastX_ = 0;
    std::int32_t lastY_ = 0;
    float screenWidth_;
    float screenHeight_;
    std::int32_t centreX_;
    std::int32_t centreY_;
    bool initialized_ = false;
    bool captured_ = false;
    bool capturePending_ = false;
    bool warpCursor_ = false;
    bool absoluteMode_ = false;
    bool captureDisabled_ = false;
    void* window_ = nullptr;
    bool wheelIsAbsolute_ = false;
    std::int32_t lastWheel_ = 0;
};

} // namespace qz::sys::input::windows
