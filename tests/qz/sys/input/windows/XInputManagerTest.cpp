#include "qz/sys/input/windows/XInputManager.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

using qz::platform::input::ScriptedPadApi;

class InputXInputManager : public ::testing::Test
{
protected:
    test::ScriptedInput input;
    test::RecordingElementListener listener;
};

TEST_F(InputXInputManager, PadsAreNumberedByUserIndex)
{
    input.pads().connect(1, ScriptedPadApi::standardCaps());
    input.pads().connect(3, ScriptedPadApi::standardCaps());
    XInputManager manager(&listener);

    EXPECT_EQ(4, manager.getMaxNumberOfPads());
    EXPECT_EQ(2, manager.getNumberOfConnectedPads());
    for (std::int32_t user = 0; user < 4; ++user) {
        EXPECT_EQ(4000 + user, manager.getPad(user)->getId());
    }
    EXPECT_EQ(4001, manager.getConnectedPad(0)->getId());
    EXPECT_EQ(4003, manager.getConnectedPad(1)->getId());
    EXPECT_EQ(nullptr, manager.getConnectedPad(2));
    EXPECT_EQ(nullptr, manager.getPad(4));
}

TEST_F(InputXInputManager, PluggingOrUnpluggingIsAChange)
{
    input.pads().connect(0, ScriptedPadApi::standardCaps());
    XInputManager manager(&listener);
    EXPECT_FALSE(manager.haveDevicesChanged());

    input.pads().connect(2, ScriptedPadApi::standardCaps());
    EXPECT_TRUE(manager.haveDevicesChanged());
    manager.reopenPads();
    EXPECT_FALSE(manager.haveDevicesChanged());
    EXPECT_EQ("XInput Gamepad (Xbox compatible) [A6B14P1ID2]", manager.getPad(2)->getName());

    input.pads().disconnect(0);
    EXPECT_TRUE(manager.haveDevicesChanged());
}

TEST_F(InputXInputManager, AssignedNamesKeepTheElementSuffix)
{
    input.pads().connect(1, ScriptedPadApi::standardCaps());
    input.pads().connect(2, ScriptedPadApi::standardCaps());
    XInputManager manager(&listener);

    qz::container::Vector<qz::string::DynamicString> names;
    names.pushBack("Player pad");
    names.pushBack("Second pad");
    names.pushBack("No pad left");
    manager.assignNames(names);

    EXPECT_EQ("Player pad [A6B14P1ID1]", manager.getPad(1)->getName());
    EXPECT_EQ("Second pad [A6B14P1ID2]", manager.getPad(2)->getName());
    EXPECT_EQ("", manager.getPad(0)->getName());
}

} // namespace
} // namespace qz::sys::input::windows
