#include "qz/sys/input/windows/XInputJoystick.h"

#include "platform/input/InputSystem.h"
#include "platform/input/PadApi.h"
#include "qz/lang/FloatToInt.h"

#include <string>

namespace qz::sys::input::windows {

namespace {

using qz::platform::input::PadCaps;
using qz::platform::input::PadState;

// The stick dead zones and trigger threshold the pad's library documents, kept on the axes
// for the controller layer. The trigger one is over 2 x 32767, not 65535 nor 255.
const float LEFT_THUMB_DEAD_ZONE = 0.85f * 7849.0f / 32767.0f;
const float RIGHT_THUMB_DEAD_ZONE = 0.85f * 8689.0f / 32767.0f;
const float TRIGGER_DEAD_ZONE = 30.0f / (2.0f * 32767.0f);

/// Button bits in the order their elements are made.
const int BUTTON_ORDER[] = {12, 13, 14, 15, 8, 9, 4, 5, 6, 7, 0, 1, 2, 3};

const char* kindText(std::uint8_t subType)
{
    switch (subType) {
    case 1:
        return "Gamepad ";
    case 2:
        return "Racing wheel ";
    case 3:
        return "Arcade stick ";
    case 4:
        return "Flight stick ";
    case 5:
        return "Dance pad ";
    case 6:
        return "Guitar ";
    case 7:
        return "Alternative guitar ";
    case 8:
        return "Drum controller ";
    case 11:
        return "Bass guitar ";
    default:
        return "unknown controller ";
    }
}

std::int32_t subTypeCode(std::uint8_t subType)
{
    switch (subType) {
    case 2:
        return 31;
    case 3:
        return 32;
    case 4:
        return 33;
    case 5:
        return 34;
    case 6:
        return 35;
    case 7:
        return 36;
    case 8:
        return 38;
    case 11:
        return 37;
    default:
        return 29;
    }
}

} // namespace

XInputJoystick::XInputJoystick(IElementChangeListener* listener, std::int32_t userIndex)
    : BasicHID(listener), pads_(qz::platform::input::InputSystem::current().pads()), userIndex_(userIndex)
{
    reopen();
}

void XInputJoystick::reopen()
{
    connected_ = open();
    connectedAtEnumeration_ = connected_;
}

XInputJoystick::~XInputJoystick()
{
    stopMotors();
}

void XInputJoystick::stopMotors()
{
    leftMotorSpeed_ = 0;
    rightMotorSpeed_ = 0;
    motorTime_[0] = 0.0f;
    motorTime_[1] = 0.0f;
    pads_.setMotors(userIndex_, leftMotorSpeed_, rightMotorSpeed_);
}

bool XInputJoystick::open()
{
    stopMotors();
    lastPacketNumber_ = 0;
    clearAxesButtonsAndPOVHats();
    axisMap_.clear();
    axisMap_.resize(6, NO_ELEMENT);
    buttonMap_.clear();
    buttonMap_.resize(16, NO_ELEMENT);

    PadCaps caps;
    if (!pads_.caps(userIndex_, caps)) {
        return false;
    }

    struct AxisSpec
    {
        bool present;
        std::int32_t max;
        std::int32_t min;
        float deadZone;
    };
    const AxisSpec axes[6] = {
        {caps.thumbLX != 0, 32767, -32768, LEFT_THUMB_DEAD_ZONE},
        {caps.thumbLY != 0, 32767, -32768, LEFT_THUMB_DEAD_ZONE},
        {caps.thumbRX != 0, 32767, -32768, RIGHT_THUMB_DEAD_ZONE},
        {caps.thumbRY != 0, 32767, -32768, RIGHT_THUMB_DEAD_ZONE},
        {caps.leftTrigger != 0, 255, 0, TRIGGER_DEAD_ZONE},
        {caps.rightTrigger != 0, 255, 0, TRIGGER_DEAD_ZONE},
    };
    for (std::int32_t i = 0; i < 6; ++i) {
        if (!axes[i].present) {
            continue;
        }
        HIDAxis axis(ElementIds::XINPUT_AXIS_FIRST + i, axes[i].max, axes[i].min, 0, false);
        axis.setDeadZone(axes[i].deadZone);
        axisMap_[static_cast<std::uint32_t>(i)] = addAxis(axis);
    }
    for (const int bit : BUTTON_ORDER) {
        if ((caps.buttons & (1u << bit)) == 0) {
            continue;
        }
        // Bits 10 and 11 carry no button, so A, B, X and Y (12 to 15) follow the shoulders.
        const std::int32_t id = bit <= 9 ? ElementIds::XINPUT_BUTTON_FIRST + bit : 22004 + bit;
        buttonMap_[static_cast<std::uint32_t>(bit)] = addButton(HIDButton(id));
    }
    povFromDPad_ = dpadMayBePOVHat_ && buttonMap_[0] != NO_ELEMENT && buttonMap_[1] != NO_ELEMENT &&
                   buttonMap_[2] != NO_ELEMENT && buttonMap_[3] != NO_ELEMENT;
    addPOVHat(HIDPOVHat(ElementIds::XINPUT_POV_HAT));

    std::string name = "XInput ";
    name += kindText(caps.subType);
    subType_ = subTypeCode(caps.subType);
    if (caps.subType == 1) {
        if (getNumberOfAxises() >= 6 && getNumberOfButtons() >= 14 && getNumberOfPOVHats() >= 1) {
            name += "(Xbox compatible) ";
            subType_ = 30;
        }
    }
    name += getNameSuffix().toStringView();
    setName(qz::string::DynamicString(std::string_view(name)));
    return true;
}

qz::string::DynamicString XInputJoystick::getNameSuffix() const
{
    const std::string suffix = "[A" + std::to_string(getNumberOfAxises()) + "B" + std::to_string(getNumberOfButtons()) +
                               "P" + std::to_string(getNumberOfPOVHats()) + "ID" + std::to_string(userIndex_) + "]";
    return qz::string::DynamicString(std::string_view(suffix));
}

bool XInputJoystick::isConnected() const
{
    PadState state;
    return pads_.state(userIndex_, state);
}

std::int32_t XInputJoystick::getNumberOfPOVHats() const
{
    const std::int32_t count = BasicHID::getNumberOfPOVHats();
    return povFromDPad_ || count == 0 ? count : count - 1;
}

std::int32_t XInputJoystick::povValueOfDPad(std::uint32_t dpadBits)
{
    static const std::int32_t VALUES[16] = {-1,    0,     18000, -1,    27000, 31500, 22500, 27000,
                                            9000,  4500,  13500, 9000,  -1,    0,     18000, -1};
    return VALUES[dpadBits & 0xFu];
}

void XInputJoystick::poll()
{
    PadState state;
    if (!pads_.state(userIndex_, state)) {
        return;
    }
    if (state.packet == lastPacketNumber_) {
        return;
    }
    lastPacketNumber_ = state.packet;

    const std::int32_t raw[6] = {state.thumbLX, state.thumbLY, state.thumbRX,
                                 state.thumbRY, state.leftTrigger, state.rightTrigger};
    for (std::uint32_t i = 0; i < 6; ++i) {
        if (axisMap_[i] != NO_ELEMENT) {
            setAxisValue(axisMap_[i], raw[i]);
        }
    }
    for (std::uint32_t bit = 0; bit < 16; ++bit) {
        if (buttonMap_[bit] != NO_ELEMENT) {
            setButtonState(buttonMap_[bit], (state.buttons & (1u << bit)) != 0);
        }
    }
    if (povFromDPad_) {
        setPOVHatValue(0, povValueOfDPad(state.buttons));
    }
}

void XInputJoystick::update(float seconds)
{
    if (isResetRequested()) {
        resetElements();
    }
    if (connected_) {
        poll();
        vibrationStep(seconds);
    }
}

void XInputJoystick::setVibration(std::int32_t motor, float strength, float duration)
{
    if (!isVibrationAllowed() || (motor != 0 && motor != 1)) {
        return;
    }
    // Strengths come from scripts: keep them within the motor's range.
    const float clamped = strength > 1.0f ? 1.0f : (strength > 0.0f ? strength : 0.0f);
    const auto speed = static_cast<std::uint16_t>(qz::lang::truncateToInt32(clamped * 65535.0f));
    motorTime_[motor] = duration;
    if (motor == 0) {
        leftMotorSpeed_ = speed;
    } else {
        rightMotorSpeed_ = speed;
    }
    pads_.setMotors(userIndex_, leftMotorSpeed_, rightMotorSpeed_);
}

void XInputJoystick::vibrationStep(float seconds)
{
    if (leftMotorSpeed_ == 0 && rightMotorSpeed_ == 0 && !(motorTime_[0] > 0.0f) && !(motorTime_[1] > 0.0f)) {
        pads_.setMotors(userIndex_, 0, 0);
        updateVibrationTime(false, seconds);
        return;
    }
    const bool allowed = isVibrationAllowed();
    updateVibrationTime(allowed, seconds);
    motorTime_[0] -= seconds;
    motorTime_[1] -= seconds;

    bool changed = false;
    bool send = false;
    if (!allowed || motorTime_[0] < 0.0f) {
        leftMotorSpeed_ = 0;
        changed = true;
        if (!allowed) {
            rightMotorSpeed_ = 0;
            send = true;
        }
    }
    if (!send) {
        if (motorTime_[1] < 0.0f) {
            rightMotorSpeed_ = 0;
            send = true;
        } else if (changed) {
            send = true;
        }
    }
    if (send) {
        pads_.setMotors(userIndex_, leftMotorSpeed_, rightMotorSpeed_);
        updateVibrationTime(false, 0.0f);
    }
}

std::int32_t XInputJoystick::getBatteryLevel() const
{
    qz::platform::input::PadBattery battery;
    if (!pads_.battery(userIndex_, battery)) {
        return NO_BATTERY;
    }
    if (battery.type == 0 || battery.type == 1) {
        return NO_BATTERY;
    }
    switch (battery.level) {
    case 0:
        return 0;
    case 1:
        return 333;
    case 2:
        return 667;
    default:
        return 1000;
    }
}

} // namespace qz::sys::input::windows
