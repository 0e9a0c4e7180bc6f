#include "qz/sys/input/windows/DirectInputMouse.h"

#include "platform/input/CursorApi.h"
#include "platform/input/InputSystem.h"
#include "qz/lang/FloatToInt.h"

#include <atomic>

namespace qz::sys::input::windows {

namespace {

using qz::platform::input::MouseState20;
using qz::platform::input::StickResult;

/// The cursor point of the previous absolute read, one for all mice: a point repeated by
/// any mouse is not reported again. Packed x in the high and y in the low 32 bits.
std::atomic<std::int64_t> previousCursorPoint{INT64_MIN};

std::int64_t pack(std::int32_t x, std::int32_t y)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
                                     static_cast<std::uint32_t>(y));
}

float clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace

DirectInputMouse::DirectInputMouse(IElementChangeListener* listener, DirectInputManager* manager, float screenWidth,
                                   float screenHeight)
    : BasicHID(listener), sticks_(qz::platform::input::InputSystem::current().sticks()),
      cursor_(qz::platform::input::InputSystem::current().cursor()), manager_(manager), screenWidth_(screenWidth),
      screenHeight_(screenHeight), centreX_(qz::lang::truncateToInt32(screenWidth / 2.0f)),
      centreY_(qz::lang::truncateToInt32(screenHeight / 2.0f))
{
}

DirectInputMouse::~DirectInputMouse()
{
    if (device_ != 0) {
        sticks_.unacquire(device_);
        sticks_.close(device_);
    }
}

void DirectInputMouse::setScreenSize(float width, float height)
{
    screenWidth_ = width;
    screenHeight_ = height;
    centreX_ = qz::lang::truncateToInt32(width / 2.0f);
    centreY_ = qz::lang::truncateToInt32(height / 2.0f);
}

void DirectInputMouse::centreOnScreen(std::int32_t& x, std::int32_t& y)
{
    x = centreX_;
    y = centreY_;
    if (const auto rect = cursor_.windowRect(window_)) {
        x += rect->left;
        y += rect->top;
    }
}

bool DirectInputMouse::initialize(void* window, qz::platform::input::StickHandle device, bool warpCursor,
                                  bool absoluteMode, bool captureDisabled)
{
    warpCursor_ = warpCursor;
    absoluteMode_ = absoluteMode;
    captureDisabled_ = captureDisabled;
    device_ = device;
    window_ = window;
    captured_ = false;
    capturePending_ = false;
    setName(warpCursor ? "System Mouse" : "DirectInput System Mouse");

    if (!sticks_.setFormat(device_, qz::platform::input::StickFormat::Mouse20)) {
        return false;
    }
    if (!sticks_.setCooperation(device_, false, false) && !sticks_.setCooperation(device_, false, true)) {
        return false;
    }
    if (!sticks_.acquire(device_)) {
        return false;
    }
    qz::platform::input::StickCaps caps;
    if (!sticks_.caps(device_, caps) || !caps.attached) {
        return false;
    }
    MouseState20 state{};
    if (sticks_.state(device_, &state, sizeof(state)) == StickResult::Ok) {
        lastX_ = state.x;
        lastY_ = state.y;
    }
    if (warpCursor_) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        centreOnScreen(x, y);
        lastX_ = centreX_;
        lastY_ = centreY_;
        cursor_.setPosition(x, y);
    }
    sticks_.setCooperation(device_, false, true);

    std::int32_t buttonCount = caps.buttons < 2 ? 2 : caps.buttons;
    buttonCount = buttonCount > 8 ? 8 : buttonCount;
    for (std::int32_t i = 0; i < buttonCount; ++i) {
        addButton(HIDButton(ElementIds::MOUSE_BUTTON_FIRST + i));
    }
    addWheel(HIDWheel(ElementIds::MOUSE_WHEEL));
    addPointer(HIDPointer(ElementIds::MOUSE_POINTER, !(absoluteMode_ || captureDisabled_),
                          warpCursor_ || absoluteMode_ || captureDisabled_));
    initialized_ = true;
    return true;
}

void DirectInputMouse::update(float)
{
    if (isResetRequested()) {
        resetElements();
    }
    MouseState20 state{};
    if (sticks_.state(device_, &state, sizeof(state)) != StickResult::Ok) {
        sticks_.acquire(device_);
        if (sticks_.state(device_, &state, sizeof(state)) != StickResult::Ok) {
            return;
        }
    }
    // A size of 0 (no window yet) leaves the pointer alone rather than dividing by it.
    const bool sized = screenWidth_ > 0.0f && screenHeight_ > 0.0f;

    if (captured_ && !absoluteMode_ && !captureDisabled_) {
        if (!warpCursor_) {
            setPointerRelative(true);
            const std::int32_t dx = state.x - lastX_;
            const std::int32_t dy = state.y - lastY_;
            if ((dx != 0 || dy != 0) && sized) {
                setPointerPosition(0, static_cast<float>(dx) / screenWidth_, static_cast<float>(dy) / screenHeight_);
            }
        } else {
            std::int32_t x = 0;
            std::int32_t y = 0;
            if (cursor_.position(x, y)) {
                setPointerRelative(true);
                std::int32_t cx = 0;
                std::int32_t cy = 0;
                centreOnScreen(cx, cy);
                const std::int32_t dx = x - cx;
                const std::int32_t dy = y - cy;
                if ((dx != 0 || dy != 0) && sized) {
                    setPointerPosition(0, static_cast<float>(dx) / screenWidth_,
                                       static_cast<float>(dy) / screenHeight_);
                }
                cursor_.setPosition(cx, cy);
            }
        }
    } else {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (cursor_.position(x, y) && cursor_.screenToClient(window_, x, y)) {
            const std::int64_t point = pack(x, y);
            const std::int64_t previous = previousCursorPoint.exchange(point);
            const bool inside = sized && x >= 0 && static_cast<float>(x) <= screenWidth_ && y >= 0 &&
                                static_cast<float>(y) <= screenHeight_;
            if (inside && point != previous) {
                setPointerRelative(false);
                setPointerPosition(0, clamp01(static_cast<float>(x) / screenWidth_),
                                   clamp01(static_cast<float>(y) / screenHeight_));
            }
        }
    }

    if (!wheelIsAbsolute_ && state.z % 120 != 0) {
        wheelIsAbsolute_ = true;
    }
    std::int32_t delta = state.z;
    if (wheelIsAbsolute_) {
        delta = state.z - lastWheel_;
        lastWheel_ = state.z;
    }
    setWheelDelta(delta);

    for (std::int32_t i = 0; i < getNumberOfButtons() && i < 8; ++i) {
        setButtonState(i, (state.buttons[i] & 0x80) != 0);
    }
}

bool DirectInputMouse::setCaptured(bool capture)
{
    const bool wanted = captureDisabled_ ? false : capture;
    if (wanted == captured_) {
        return true;
    }
    if (wanted) {
        capturePending_ = true;
        return true;
    }
    return applyCapture(false);
}

bool DirectInputMouse::applyCapture(bool exclusive)
{
    captured_ = exclusive;
    sticks_.unacquire(device_);
    const bool background = sticks_.setCooperation(device_, exclusive, false);
    const bool foreground = sticks_.setCooperation(device_, exclusive, true);
    sticks_.acquire(device_);
    return background || foreground;
}

void DirectInputMouse::applyPendingCapture()
{
    for (std::int32_t i = 0; i < getNumberOfButtons(); ++i) {
        if (getButton(i).isPressed()) {
            return;
        }
    }
    captured_ = true;
    sticks_.unacquire(device_);
    sticks_.setCooperation(device_, true, false);
    sticks_.setCooperation(device_, true, true);
    sticks_.acquire(device_);
    capturePending_ = false;
}

} // namespace qz::sys::input::windows
