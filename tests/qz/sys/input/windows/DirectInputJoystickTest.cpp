#include "qz/sys/input/windows/DirectInputManager.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

using qz::platform::input::JoystickState80;
using qz::platform::input::StickObject;
using qz::platform::input::StickObjectKind;
using qz::platform::input::StickRecord;
using qz::platform::input::StickResult;
using test::ElementChange;

std::vector<StickObject> objects(int axes, int buttons, int povs)
{
    std::vector<StickObject> list;
    for (int i = 0; i < axes; ++i) {
        list.push_back({StickObjectKind::Axis, i});
    }
    for (int i = 0; i < buttons; ++i) {
        list.push_back({StickObjectKind::Button, i});
    }
    for (int i = 0; i < povs; ++i) {
        list.push_back({StickObjectKind::POVHat, i});
    }
    return list;
}

std::string text(const qz::string::DynamicString& s)
{
    return std::string(s.toStringView());
}

JoystickState80 restState()
{
    JoystickState80 state{};
    for (std::uint32_t& pov : state.povs) {
        pov = 0xFFFFFFFFu;
    }
    return state;
}

class InputDirectInputJoystick : public ::testing::Test
{
protected:
    DirectInputManager makeManager() { return DirectInputManager(nullptr, &listener, 800, 600, false, false, false, false); }

    test::ScriptedInput input;
    test::RecordingElementListener listener;
};

TEST_F(InputDirectInputJoystick, SkipsPadsAndNamedControllersAndKeepsSixJoysticks)
{
    input.pnp().setDeviceIds({"HID\\VID_045E&PID_028E&IG_00"});
    input.sticks().addController("Xbox pad", 0x028E045E, objects(2, 4, 0));
    input.sticks().addController("WIRED CONTROLLER", 0x11111111, objects(2, 4, 0));
    input.sticks().addController("wired controller", 0x11111111, objects(2, 4, 0));
    input.sticks().addController("3Dconnexion KMJ Emulator", 0x22222222, objects(2, 4, 0));
    for (int i = 0; i < 6; ++i) {
        input.sticks().addController("Stick+[" + std::to_string(i) + "]", 0x00010002, objects(2, 4, 0));
    }
    DirectInputManager manager(nullptr, &listener, 800, 600, false, false, false, false);

    ASSERT_TRUE(manager.isInitialized());
    ASSERT_EQ(6, manager.getNumberOfJoysticks());
    EXPECT_EQ("wired controller [11111111-0000-0000-0000-000000000000ID4]", text(manager.getJoystick(0)->getName()));
    for (std::int32_t i = 0; i < 6; ++i) {
        const DirectInputJoystick* joystick = manager.getJoystick(i);
        EXPECT_EQ(3004 + i, joystick->getId());
        EXPECT_EQ(27, joystick->getSubType());
        EXPECT_EQ(2, joystick->getType());
        const std::string name(joystick->getName().toStringView());
        EXPECT_EQ("ID" + std::to_string(4 + i) + "]", name.substr(name.size() - 4));
    }
    EXPECT_EQ("Stick  0  [10002-0000-0000-0000-000000000000ID5]", text(manager.getJoystick(1)->getName()));
    ASSERT_EQ(1u, manager.getXInputDeviceNames().size());
    EXPECT_EQ("Xbox pad", text(manager.getXInputDeviceNames()[0]));
    EXPECT_EQ(nullptr, manager.getJoystick(6));
    EXPECT_EQ(nullptr, manager.getKeyboard());
}

TEST_F(InputDirectInputJoystick, GuidTextPrintsZeroPartsAtFullWidth)
{
    const std::uint8_t guid[16] = {0x5E, 0x04, 0x8E, 0x02, 0, 0, 0x01, 0, 0, 0x0A, 'P', 'I', 'D', 'V', 'I', 'D'};
    EXPECT_EQ("28E045E-0000-1-00A-504944564944", DirectInputJoystick::guidText(guid));
}

TEST_F(InputDirectInputJoystick, ZRXAndRYStateSlotsDriveRotatedElements)
{
    const int key = input.sticks().addController("Pad", 1, objects(5, 0, 0));
    // Without a buffer the joystick reads its whole state.
    input.sticks().device(key).maxBuffer = 0;
    DirectInputManager manager = makeManager();
    DirectInputJoystick* stick = manager.getJoystick(0);
    ASSERT_EQ(5, stick->getNumberOfAxises());
    ASSERT_EQ(0u, stick->getBufferSize());

    JoystickState80 state = restState();
    state.axes[2] = 2;
    state.axes[3] = 3;
    state.axes[4] = 4;
    input.sticks().setJoystickState(key, state);
    stick->update(0.01f);

    const std::vector<ElementChange> expected = {{'A', 3004, 21003, 2}, {'A', 3004, 21004, 3}, {'A', 3004, 21002, 4}};
    EXPECT_EQ(expected, listener.changes());
}

TEST_F(InputDirectInputJoystick, AxesTakeTheirRangesAndOrientation)
{
    const int key = input.sticks().addController("Pad", 1, objects(3, 0, 0));
    input.sticks().device(key).ranges[0] = {0, 255};
    input.sticks().device(key).ranges.erase(2);
    DirectInputManager manager = makeManager();
    const DirectInputJoystick* joystick = manager.getJoystick(0);

    EXPECT_EQ(127, joystick->getAxis(0).getCentre());
    EXPECT_EQ(255, joystick->getAxis(0).getMax());
    EXPECT_FLOAT_EQ(1.0f, joystick->getAxis(0).getScale());
    EXPECT_FLOAT_EQ(-1.0f, joystick->getAxis(1).getScale());
    EXPECT_FLOAT_EQ(0.15f, joystick->getAxis(1).getDeadZone());
    // A range that cannot be read falls back to the full range.
    EXPECT_EQ(16777216, joystick->getAxis(2).getMax());
    EXPECT_EQ(-16777216, joystick->getAxis(2).getMin());
}

TEST_F(InputDirectInputJoystick, BufferedEventsApplyByStateOffset)
{
    const int key = input.sticks().addController("Pad", 1, objects(2, 4, 1));
    DirectInputManager manager = makeManager();
    DirectInputJoystick* joystick = manager.getJoystick(0);
    ASSERT_EQ(4, joystick->getNumberOfButtons());
    EXPECT_EQ(21015, joystick->getButton(3).getId());
    EXPECT_EQ(1000u, joystick->getBufferSize());

    ASSERT_TRUE(joystick->isConnected());
    input.sticks().pushRecord(key, StickRecord{50, 0x80});
    input.sticks().pushRecord(key, StickRecord{4, 12345});
    input.sticks().pushRecord(key, StickRecord{32, 0x1234FFFF});
    input.sticks().pushRecord(key, StickRecord{32, 9000});
    input.sticks().pushRecord(key, StickRecord{60, 0x80});   // button slot 12: no element
    input.sticks().pushRecord(key, StickRecord{20, 777});    // axis slot 5: no element
    input.sticks().pushRecord(key, StickRecord{50, 0});
    joystick->update(0.01f);

    const std::vector<ElementChange> expected = {
        {'B', 3004, 21014, 1}, {'A', 3004, 21001, 12345}, {'H', 3004, 21008, 9000}, {'B', 3004, 21014, 0}};
    EXPECT_EQ(expected, listener.changes());
}

TEST_F(InputDirectInputJoystick, POVLowWordFFFFIsCentredInTheState)
{
    const int key = input.sticks().addController("Pad", 1, objects(0, 0, 2));
    input.sticks().device(key).maxBuffer = 0;
    DirectInputManager manager = makeManager();
    DirectInputJoystick* joystick = manager.getJoystick(0);

    JoystickState80 state = restState();
    state.povs[0] = 0x0001FFFF;
    state.povs[1] = 27000;
    input.sticks().setJoystickState(key, state);
    joystick->update(0.01f);
    EXPECT_TRUE(joystick->getPOVHat(0).isCentred());
    EXPECT_EQ(27000, joystick->getPOVHat(1).getValue());
}

TEST_F(InputDirectInputJoystick, ReadFailuresReacquireOrFallBackToTheState)
{
    const int key = input.sticks().addController("Pad", 1, objects(1, 1, 0));
    DirectInputManager manager = makeManager();
    DirectInputJoystick* joystick = manager.getJoystick(0);
    JoystickState80 state = restState();
    state.buttons[0] = 0x80;
    input.sticks().setJoystickState(key, state);
    input.sticks().device(key).acquired = true;

    // Lost events: the whole state is read.
    input.sticks().pushBufferedResult(key, StickResult::Overflow);
    joystick->update(0.01f);
    EXPECT_TRUE(joystick->getButton(0).isPressed());
    EXPECT_TRUE(joystick->isDataOk());

    // Lost device: reacquired, then the state is read.
    state.buttons[0] = 0;
    input.sticks().setJoystickState(key, state);
    input.sticks().pushBufferedResult(key, StickResult::InputLost);
    joystick->update(0.01f);
    EXPECT_FALSE(joystick->getButton(0).isPressed());

    // Any other failure switches to state reads.
    input.sticks().pushBufferedResult(key, StickResult::Failed);
    joystick->update(0.01f);
    EXPECT_FALSE(joystick->isDataOk());
    state.axes[0] = 99;
    input.sticks().setJoystickState(key, state);
    input.sticks().pushRecord(key, StickRecord{0, 5});
    joystick->update(0.01f);
    EXPECT_EQ(99, joystick->getAxis(0).getValue());

    // A device that cannot be acquired keeps its values.
    input.sticks().device(key).failAcquire = true;
    input.sticks().pushBufferedResult(key, StickResult::NotAcquired);
    joystick->update(0.01f);
    EXPECT_FALSE(joystick->isDataOk());
    EXPECT_FALSE(joystick->isConnected());
    EXPECT_EQ(99, joystick->getAxis(0).getValue());
}

TEST_F(InputDirectInputJoystick, DevicesThatCannotBeSetUpAreLeftOut)
{
    const int broken = input.sticks().addController("Broken", 1, objects(1, 1, 0));
    input.sticks().device(broken).failObjects = true;
    input.sticks().addController("Good", 1, objects(1, 1, 0));
    DirectInputManager manager = makeManager();
    ASSERT_EQ(1, manager.getNumberOfJoysticks());
    EXPECT_EQ(3004, manager.getJoystick(0)->getId());
}

} // namespace
} // namespace qz::sys::input::windows
