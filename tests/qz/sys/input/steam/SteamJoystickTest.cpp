#include "qz/sys/input/steam/SteamJoystick.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/steam/SteamTestSupport.h"

#include <gtest/gtest.h>

namespace qz::sys::input::steam {
namespace {

using qz::platform::online::ControllerPadState;
using test::ElementChange;

class InputSteamJoystick : public ::testing::Test
{
protected:
    InputSteamJoystick()
    {
        online.service.pads().connect(0);
        joystick = std::make_unique<SteamJoystick>(&listener, 0, 4);
    }

    void move(std::int16_t leftX, std::int16_t leftY, std::int16_t rightX = 0, std::int16_t rightY = 0,
              std::uint64_t buttons = 0)
    {
        ControllerPadState state;
        state.leftPadX = leftX;
        state.leftPadY = leftY;
        state.rightPadX = rightX;
        state.rightPadY = rightY;
        state.buttons = buttons;
        online.service.pads().setState(0, state);
        joystick->update(0.01f);
    }

    std::vector<ElementChange> pressedDirections()
    {
        std::vector<ElementChange> pressed;
        for (std::int32_t i = 21; i < 25; ++i) {
            const HIDButton& button = joystick->getButton(i);
            if (button.isPressed()) {
                pressed.push_back({'B', joystick->getId(), button.getId(), 1});
            }
        }
        return pressed;
    }

    test::ScriptedOnline online;
    test::RecordingElementListener listener;
    std::unique_ptr<SteamJoystick> joystick;
};

TEST_F(InputSteamJoystick, OpensWithItsElements)
{
    EXPECT_EQ(10004, joystick->getId());
    EXPECT_EQ(2, joystick->getType());
    EXPECT_EQ(57, joystick->getSubType());
    ASSERT_EQ(6, joystick->getNumberOfAxises());
    ASSERT_EQ(25, joystick->getNumberOfButtons());
    ASSERT_EQ(2, joystick->getNumberOfPOVHats());
    ASSERT_EQ(2, joystick->getNumberOfPointers());
    EXPECT_EQ(27104, joystick->getButton(0).getId());
    EXPECT_EQ(27100, joystick->getButton(8).getId());
    EXPECT_EQ(27115, joystick->getButton(12).getId());
    EXPECT_EQ(27112, joystick->getButton(14).getId());
    EXPECT_EQ(27120, joystick->getButton(20).getId());
    EXPECT_EQ(27121, joystick->getButton(21).getId());
    EXPECT_EQ(27201, joystick->getPOVHat(0).getId());
    EXPECT_EQ(27300, joystick->getPointer(1).getId());
    EXPECT_TRUE(joystick->getPointer(0).isRelative());
    EXPECT_EQ(1, joystick->getAxis(5).getMax());
    EXPECT_FLOAT_EQ(0.0f, joystick->getAxis(0).getDeadZone());
}

TEST_F(InputSteamJoystick, ASlotWithoutControllerHasNoElements)
{
    SteamJoystick empty(&listener, 3, 4);
    EXPECT_FALSE(empty.isConnected());
    EXPECT_EQ(0, empty.getNumberOfAxises());
    EXPECT_EQ(0, empty.getNumberOfPointers());
    EXPECT_EQ(10007, empty.getId());
    empty.update(0.01f);
    EXPECT_EQ(0u, listener.count());
}

TEST_F(InputSteamJoystick, LeftPadDirectionsNeedDistanceAndSector)
{
    move(0, 8192);
    EXPECT_EQ((std::vector<ElementChange>{{'B', 10004, 27121, 1}}), pressedDirections());

    move(0, 8191);
    EXPECT_TRUE(pressedDirections().empty());
    EXPECT_EQ(0, joystick->getPOVHat(0).getValue());

    move(-20000, 0);
    EXPECT_EQ((std::vector<ElementChange>{{'B', 10004, 27123, 1}}), pressedDirections());
    EXPECT_EQ(27000, joystick->getPOVHat(0).getValue());

    // 135 degrees is still right; beyond it is down.
    move(20000, -20000);
    EXPECT_EQ((std::vector<ElementChange>{{'B', 10004, 27124, 1}}), pressedDirections());
    EXPECT_EQ(13500, joystick->getPOVHat(0).getValue());
    move(20000, -30000);
    EXPECT_EQ((std::vector<ElementChange>{{'B', 10004, 27122, 1}}), pressedDirections());

    move(0, 0);
    EXPECT_TRUE(pressedDirections().empty());
    EXPECT_TRUE(joystick->getPOVHat(0).isCentred());
}

TEST_F(InputSteamJoystick, TriggersAndButtonsComeFromTheButtonWord)
{
    move(0, 0, 0, 0, 0x1u | (1u << 7) | (1u << 20));
    EXPECT_EQ(0, joystick->getAxis(4).getValue());
    EXPECT_EQ(1, joystick->getAxis(5).getValue());
    EXPECT_TRUE(joystick->getButton(3).isPressed());    // bit 7
    EXPECT_TRUE(joystick->getButton(8).isPressed());    // bit 0
    EXPECT_TRUE(joystick->getButton(20).isPressed());   // bit 20

    // The same packet number again changes nothing.
    listener.clear();
    ControllerPadState state;
    state.buttons = 0;
    online.service.pads().setState(0, state, true);
    joystick->update(0.01f);
    EXPECT_EQ(0u, listener.count());
}

TEST_F(InputSteamJoystick, PointersReportMovementFromTheSecondSampleOfATouch)
{
    move(0, 0, 1000, 2000);
    EXPECT_FALSE(joystick->getPointer(1).isActive());
    move(0, 0, 1100, 1800);
    EXPECT_TRUE(joystick->getPointer(1).isActive());
    EXPECT_FLOAT_EQ(1.0f, joystick->getPointer(1).getX());
    EXPECT_FLOAT_EQ(-2.0f, joystick->getPointer(1).getY());
    move(0, 0, 0, 0);
    EXPECT_FALSE(joystick->getPointer(1).isActive());
}

TEST_F(InputSteamJoystick, HapticPulsesGoToTheControllerSlot)
{
    joystick->triggerHapticPulse(1, 500);
    EXPECT_EQ("ControllerPads::hapticPulse - 0 1 500", online.service.pads().log().back());
}

} // namespace
} // namespace qz::sys::input::steam
