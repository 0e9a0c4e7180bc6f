#include "qz/sys/input/steam/SteamJoystick.h"

#include "platform/online/ControllerPads.h"
#include "platform/online/OnlineService.h"
#include "qz/lang/FloatToInt.h"

#include <cmath>
#include <string>

namespace qz::sys::input::steam {

namespace {

using qz::platform::online::ControllerPadState;

qz::platform::online::ControllerPads* controllerPads()
{
    return qz::platform::online::OnlineService::current().controllerPads();
}

/// Button bits in the order their elements are made.
const int BUTTON_ORDER[] = {4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 15, 16, 12, 13, 14, 17, 18, 19, 20};

/// Degrees clockwise from straight up (positive y), in [0, 360).
float angleOf(float x, float y)
{
    float degrees = std::atan2(x, y) * (180.0f / 3.14159265358979f);
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees >= 360.0f ? 0.0f : degrees;
}

} // namespace

SteamJoystick::SteamJoystick(IElementChangeListener* listener, std::int32_t controllerIndex, std::int32_t numberBase)
    : BasicHID(listener), number_(numberBase + controllerIndex), controllerIndex_(controllerIndex)
{
    connected_ = refresh();
    reportedConnected_ = connected_;
}

bool SteamJoystick::isConnected() const
{
    qz::platform::online::ControllerPads* pads = controllerPads();
    return pads != nullptr && pads->state(controllerIndex_).has_value();
}

bool SteamJoystick::refresh()
{
    lastPacketNumber_ = 0;
    clearAxesButtonsAndPOVHats();
    // Pointers are made here too: clear them, so that a second refresh does not add more.
    pointers().clear();
    for (std::int32_t& entry : axisMap_) {
        entry = NO_ELEMENT;
    }
    for (std::int32_t& entry : buttonMap_) {
        entry = NO_ELEMENT;
    }
    if (!isConnected()) {
        return false;
    }

    for (std::int32_t i = 0; i < 4; ++i) {
        HIDAxis axis(ElementIds::STEAM_AXIS_FIRST + i, 32767, -32768, 0, false);
        axis.setDeadZone(0.0f);
        axisMap_[i] = addAxis(axis);
    }
    for (std::int32_t i = 4; i < 6; ++i) {
        HIDAxis axis(ElementIds::STEAM_AXIS_FIRST + i, 1, 0, 0, false);
        axis.setDeadZone(0.0f);
        axisMap_[i] = addAxis(axis);
    }
    for (const int bit : BUTTON_ORDER) {
        buttonMap_[bit] = addButton(HIDButton(ElementIds::STEAM_BUTTON_FIRST + bit));
    }
    for (std::int32_t i = 0; i < 4; ++i) {
        buttonMap_[21 + i] = addButton(HIDButton(ElementIds::STEAM_PAD_UP + i));
    }
    addPOVHat(HIDPOVHat(ElementIds::STEAM_POV_HAT_LEFT_PAD));
    addPOVHat(HIDPOVHat(ElementIds::STEAM_POV_HAT_RIGHT_PAD));
    addPointer(HIDPointer(ElementIds::STEAM_POINTER_LEFT_PAD, true, false));
    addPointer(HIDPointer(ElementIds::STEAM_POINTER_RIGHT_PAD, true, false));
    for (int pad = 0; pad < 2; ++pad) {
        pads_[pad][0] = pads_[pad][1] = 0.0f;
        previousPads_[pad][0] = previousPads_[pad][1] = 0.0f;
    }

    const std::string name = "Steam Controller[A" + std::to_string(getNumberOfAxises()) + "B" +
                             std::to_string(getNumberOfButtons()) + "P" + std::to_string(getNumberOfPOVHats()) +
                             "ID" + std::to_string(number_) + "]";
    setName(qz::string::DynamicString(std::string_view(name)));
    return true;
}

void SteamJoystick::triggerHapticPulse(std::int32_t pad, std::uint16_t microseconds)
{
    if (qz::platform::online::ControllerPads* pads = controllerPads()) {
        pads->hapticPulse(controllerIndex_, pad, microseconds);
    }
}

void SteamJoystick::update(float)
{
    if (connected_) {
        readState();
    }
    if (isResetRequested()) {
        resetElements();
    }
}

void SteamJoystick::readState()
{
    qz::platform::online::ControllerPads* pads = controllerPads();
    if (pads == nullptr) {
        return;
    }
    const std::optional<ControllerPadState> read = pads->state(controllerIndex_);
    if (!read || read->packet == lastPacketNumber_) {
        return;
    }
    const ControllerPadState& state = *read;
    lastPacketNumber_ = state.packet;

    const std::int32_t values[6] = {state.leftPadX,
                                    state.leftPadY,
                                    state.rightPadX,
                                    state.rightPadY,
                                    (state.buttons & 0x2u) != 0 ? 1 : 0,
                                    (state.buttons & 0x1u) != 0 ? 1 : 0};
    for (int i = 0; i < 6; ++i) {
        if (axisMap_[i] != NO_ELEMENT) {
            setAxisValue(axisMap_[i], values[i]);
        }
    }
    for (int bit = 0; bit <= 20; ++bit) {
        if (buttonMap_[bit] != NO_ELEMENT) {
            setButtonState(buttonMap_[bit], (state.buttons & (std::uint64_t(1) << bit)) != 0);
        }
    }

    const float leftX = state.leftPadX;
    const float leftY = state.leftPadY;
    const float distance = std::sqrt(leftX * leftX + leftY * leftY);
    const float leftAngle = angleOf(leftX, leftY);
    const bool far = distance > DIRECTION_DISTANCE;
    const bool directions[4] = {
        far && (leftAngle <= 45.0f || leftAngle > 315.0f),   // up
        far && leftAngle > 135.0f && leftAngle <= 225.0f,    // down
        far && leftAngle > 225.0f && leftAngle <= 315.0f,    // left
        far && leftAngle > 45.0f && leftAngle <= 135.0f,     // right
    };
    for (int i = 0; i < 4; ++i) {
        if (buttonMap_[21 + i] != NO_ELEMENT) {
            setButtonState(buttonMap_[21 + i], directions[i]);
        }
    }

    updatePad(0, leftX, leftY);
    updatePad(1, state.rightPadX, state.rightPadY);
}

void SteamJoystick::updatePad(int pad, float x, float y)
{
    // Hat and pointer 0 belong to the left pad, 1 to the right one.
    const bool touched = x != 0.0f || y != 0.0f;
    if (pad < getNumberOfPOVHats()) {
        if (touched) {
            setPOVHatValue(pad, qz::lang::truncateToInt32(angleOf(x, y) * 100.0f));
        } else {
            centrePOVHat(pad);
        }
    }
    pads_[pad][0] = x;
    pads_[pad][1] = y;
    if (pad < getNumberOfPointers()) {
        const bool wasTouched = previousPads_[pad][0] != 0.0f || previousPads_[pad][1] != 0.0f;
        if (touched && wasTouched) {
            // The first sample of a touch only starts the pointer.
            setPointerPosition(pad, (x - previousPads_[pad][0]) / 100.0f, (y - previousPads_[pad][1]) / 100.0f);
            setPointerActive(pad, true);
        } else {
            setPointerActive(pad, false);
        }
    }
    previousPads_[pad][0] = x;
    previousPads_[pad][1] = y;
}

} // namespace qz::sys::input::steam
