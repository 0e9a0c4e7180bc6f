#include "qz/sys/input/windows/XInputJoystick.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qz::sys::input::windows {
namespace {

using qz::platform::input::PadBattery;
using qz::platform::input::PadCaps;
using qz::platform::input::PadState;
using qz::platform::input::ScriptedPadApi;
using test::ElementChange;
using test::RecordingElementListener;

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

class InputXInputJoystick : public ::testing::Test
{
protected:
    test::ScriptedInput input;
    RecordingElementListener listener;
};

TEST_F(InputXInputJoystick, StandardPadOpensWithAllElements)
{
    input.pads().connect(0, ScriptedPadApi::standardCaps());
    XInputJoystick pad(&listener, 0);

    EXPECT_TRUE(pad.isConnected());
    EXPECT_EQ(4000, pad.getId());
    EXPECT_EQ(2, pad.getType());
    EXPECT_EQ(30, pad.getSubType());
    EXPECT_EQ(2, pad.getNumberOfVibrationMotors());
    EXPECT_EQ("XInput Gamepad (Xbox compatible) [A6B14P1ID0]", pad.getName());
    ASSERT_EQ(6, pad.getNumberOfAxises());
    ASSERT_EQ(14, pad.getNumberOfButtons());
    EXPECT_EQ(1, pad.getNumberOfPOVHats());

    const std::int32_t axisIds[] = {22000, 22001, 22002, 22003, 22004, 22005};
    for (std::int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(axisIds[i], pad.getAxis(i).getId());
    }
    EXPECT_EQ(0x3E507ED5u, bitsOf(pad.getAxis(0).getDeadZone()));
    EXPECT_EQ(0x3E66CF02u, bitsOf(pad.getAxis(2).getDeadZone()));
    EXPECT_EQ(0x39F001E0u, bitsOf(pad.getAxis(4).getDeadZone()));
    EXPECT_TRUE(pad.getAxis(4).restsAtMinimum());

    // A, B, X, Y, the shoulders, Start, Back, the thumbs, then the d-pad.
    const std::int32_t buttonIds[] = {22016, 22017, 22018, 22019, 22014, 22015, 22010,
                                      22011, 22012, 22013, 22006, 22007, 22008, 22009};
    for (std::int32_t i = 0; i < 14; ++i) {
        EXPECT_EQ(buttonIds[i], pad.getButton(i).getId()) << i;
    }
    EXPECT_EQ(22020, pad.getPOVHat(0).getId());
    EXPECT_EQ(10, pad.getButtonMapEntry(0));
    EXPECT_EQ(0, pad.getButtonMapEntry(12));
}

TEST_F(InputXInputJoystick, PadWithoutDPadHidesItsPOVHat)
{
    PadCaps caps = ScriptedPadApi::standardCaps();
    caps.buttons &= 0xFFF0;
    input.pads().connect(1, caps);
    XInputJoystick pad(&listener, 1);

    EXPECT_EQ(0, pad.getNumberOfPOVHats());
    for (std::int32_t bit = 0; bit < 4; ++bit) {
        EXPECT_EQ(XInputJoystick::NO_ELEMENT, pad.getButtonMapEntry(bit));
    }
    EXPECT_EQ(29, pad.getSubType());
    EXPECT_EQ("XInput Gamepad [A6B10P0ID1]", pad.getName());
}

TEST_F(InputXInputJoystick, KindsAreNamedAfterTheirSubType)
{
    struct Case
    {
        std::uint8_t subType;
        const char* name;
        std::int32_t code;
    };
    const Case cases[] = {
        {2, "XInput Racing wheel [A6B14P1ID2]", 31},       {3, "XInput Arcade stick [A6B14P1ID2]", 32},
        {4, "XInput Flight stick [A6B14P1ID2]", 33},       {5, "XInput Dance pad [A6B14P1ID2]", 34},
        {6, "XInput Guitar [A6B14P1ID2]", 35},             {7, "XInput Alternative guitar [A6B14P1ID2]", 36},
        {8, "XInput Drum controller [A6B14P1ID2]", 38},    {11, "XInput Bass guitar [A6B14P1ID2]", 37},
        {9, "XInput unknown controller [A6B14P1ID2]", 29},
    };
    for (const Case& c : cases) {
        PadCaps caps = ScriptedPadApi::standardCaps();
        caps.subType = c.subType;
        input.pads().connect(2, caps);
        XInputJoystick pad(&listener, 2);
        EXPECT_EQ(c.name, pad.getName());
        EXPECT_EQ(c.code, pad.getSubType());
    }
}

TEST_F(InputXInputJoystick, PadThatCannotBeOpenedHasNoElementsAndIsNotPolled)
{
    XInputJoystick pad(&listener, 3);
    EXPECT_FALSE(pad.isConnected());
    EXPECT_EQ(0, pad.getNumberOfAxises());
    EXPECT_EQ(0, pad.getNumberOfButtons());
    EXPECT_EQ("", pad.getName());

    input.pads().connect(3, ScriptedPadApi::standardCaps());
    input.pads().log().clear();
    pad.update(0.1f);
    for (const std::string& line : input.pads().log().lines()) {
        EXPECT_NE(0u, line.rfind("PadApi::setMotors", 0)) << line;
        EXPECT_NE("PadApi::state - 3", line);
    }
    EXPECT_EQ(0u, listener.count());
}

TEST_F(InputXInputJoystick, PollReportsChangedValuesOncePerPacket)
{
    input.pads().connect(0, ScriptedPadApi::standardCaps());
    XInputJoystick pad(&listener, 0);

    PadState state;
    state.thumbLX = -32768;
    state.rightTrigger = 200;
    state.buttons = qz::platform::input::PAD_A | qz::platform::input::PAD_DPAD_UP |
                    qz::platform::input::PAD_DPAD_LEFT;
    input.pads().setState(0, state);
    pad.update(0.01f);

    const std::vector<ElementChange> expected = {
        {'A', 4000, 22000, -32768}, {'A', 4000, 22005, 200}, {'B', 4000, 22006, 1},
        {'B', 4000, 22008, 1},      {'B', 4000, 22016, 1},   {'H', 4000, 22020, 31500},
    };
    EXPECT_EQ(expected, listener.changes());
    EXPECT_FLOAT_EQ(-1.0f, pad.getAxis(0).getNormalisedValue());

    // The same packet number again: nothing is looked at.
    listener.clear();
    state.buttons = 0;
    input.pads().setState(0, state, true);
    pad.update(0.01f);
    EXPECT_EQ(0u, listener.count());
}

TEST_F(InputXInputJoystick, DPadBitsGiveThePOVValue)
{
    const std::int32_t expected[16] = {-1,   0,    18000, -1,    27000, 31500, 22500, 27000,
                                       9000, 4500, 13500, 9000, -1,    0,     18000, -1};
    for (std::uint32_t bits = 0; bits < 16; ++bits) {
        EXPECT_EQ(expected[bits], XInputJoystick::povValueOfDPad(bits)) << bits;
    }
}

TEST_F(InputXInputJoystick, MotorRunsForItsDurationThenStops)
{
    input.pads().connect(0, ScriptedPadApi::standardCaps());
    XInputJoystick pad(&listener, 0);

    pad.setVibration(0, 0.5f, 2.0f);
    EXPECT_EQ(32767, input.pads().leftMotor(0));
    pad.setVibration(2, 1.0f, 2.0f);
    EXPECT_EQ(0, input.pads().rightMotor(0));

    int updates = 0;
    while (input.pads().leftMotor(0) != 0 && updates < 100) {
        pad.update(0.1f);
        ++updates;
    }
    // Below 0 after 2 s: the 21st update of 0.1 s (float steps may make it the 20th).
    EXPECT_NEAR(21, updates, 1);
}

TEST_F(InputXInputJoystick, LongVibrationStartsTheCooldown)
{
    input.pads().connect(0, ScriptedPadApi::standardCaps());
    XInputJoystick pad(&listener, 0);

    pad.setVibration(0, 1.0f, 60.0f);
    pad.setVibration(1, 1.0f, 60.0f);
    for (int i = 0; i < 6; ++i) {
        pad.update(0.5f);
    }
    // The sixth update reached 3 s: the next one stops both motors.
    EXPECT_EQ(65535, input.pads().leftMotor(0));
    pad.update(0.5f);
    EXPECT_EQ(0, input.pads().leftMotor(0));
    EXPECT_EQ(0, input.pads().rightMotor(0));
    EXPECT_FALSE(pad.isVibrationAllowed());
    pad.setVibration(0, 1.0f, 1.0f);
    EXPECT_EQ(0, input.pads().leftMotor(0));

    for (int i = 0; i < 61 && !pad.isVibrationAllowed(); ++i) {
        pad.update(0.5f);
    }
    EXPECT_TRUE(pad.isVibrationAllowed());
    pad.setVibration(0, 0.25f, 1.0f);
    EXPECT_EQ(16383, input.pads().leftMotor(0));
}

TEST_F(InputXInputJoystick, StrengthOutsideTheRangeIsClamped)
{
    input.pads().connect(0, ScriptedPadApi::standardCaps());
    XInputJoystick pad(&listener, 0);
    pad.setVibration(0, 7.0f, 1.0f);
    pad.setVibration(1, -2.0f, 1.0f);
    EXPECT_EQ(65535, input.pads().leftMotor(0));
    EXPECT_EQ(0, input.pads().rightMotor(0));
}

TEST_F(InputXInputJoystick, BatteryLevels)
{
    input.pads().connect(0, ScriptedPadApi::standardCaps());
    XInputJoystick pad(&listener, 0);
    struct Case
    {
        std::uint8_t type, level;
        std::int32_t expected;
    };
    const Case cases[] = {{0, 3, -2}, {1, 3, -2}, {2, 0, 0}, {2, 1, 333}, {3, 2, 667}, {3, 3, 1000}, {2, 9, 1000}};
    for (const Case& c : cases) {
        input.pads().setBattery(0, PadBattery{c.type, c.level});
        EXPECT_EQ(c.expected, pad.getBatteryLevel()) << int(c.type) << " " << int(c.level);
    }
    input.pads().failBattery(0, true);
    EXPECT_EQ(-2, pad.getBatteryLevel());
}

TEST_F(InputXInputJoystick, DestructionStopsTheMotors)
{
    input.pads().connect(0, ScriptedPadApi::standardCaps());
    {
        XInputJoystick pad(&listener, 0);
        pad.setVibration(1, 1.0f, 5.0f);
        EXPECT_EQ(65535, input.pads().rightMotor(0));
    }
    EXPECT_EQ(0, input.pads().rightMotor(0));
}

TEST_F(InputXInputJoystick, ResetRequestReturnsElementsToRest)
{
    input.pads().connect(0, ScriptedPadApi::standardCaps());
    XInputJoystick pad(&listener, 0);
    PadState state;
    state.buttons = qz::platform::input::PAD_B;
    input.pads().setState(0, state);
    pad.update(0.01f);
    listener.clear();

    pad.requestReset();
    pad.update(0.01f);
    EXPECT_EQ(6u, listener.changes('A').size());
    EXPECT_EQ(14u, listener.changes('B').size());
    EXPECT_FALSE(pad.getButton(1).isPressed());
}

} // namespace
} // namespace qz::sys::input::windows
