#include "qz/sys/input/HIDHandler.h"

#include "platform/input/ScriptedCursorApi.h"
#include "qz/sys/input/IHumanInputDevice.h"
#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/ScriptedInput.h"
#include "qz/sys/input/windows/WindowsHIDHandler.h"

#include <gtest/gtest.h>

namespace qz::sys::input {
namespace {

std::vector<std::int32_t> deviceIds(const IHIDHandler& handler)
{
    std::vector<std::int32_t> ids;
    for (std::uint32_t i = 0; i < handler.getNumberOfDevices(); ++i) {
        ids.push_back(handler.getDevice(i)->getId());
    }
    return ids;
}

TEST(InputHIDHandler, ForwardsToTheMachinesHandler)
{
    test::ScriptedInput input;
    test::RecordingElementListener listener;
    input.pads().connect(1, qz::platform::input::ScriptedPadApi::standardCaps());
    input.sticks().addController("Stick", 0x00010002, {{qz::platform::input::StickObjectKind::Button, 0}});
    HIDHandlerSettings settings;
    settings.listener = &listener;
    settings.screenWidth = 800;
    settings.screenHeight = 600;
    int window = 0;
    settings.window = &window;

    HIDHandler handler(settings);
    const windows::WindowsHIDHandler& platform = *handler.getPlatformHandler();
    EXPECT_EQ(platform.isInitialized(), handler.isInitialized());
    EXPECT_EQ(platform.getState(), handler.getState());
    EXPECT_EQ(deviceIds(platform), deviceIds(handler));
    EXPECT_EQ(nullptr, handler.getDevice(handler.getNumberOfDevices()));

    // The joystick comes before the pads in the list.
    const std::vector<std::int32_t> ids = deviceIds(handler);
    const auto stick = std::find(ids.begin(), ids.end(), 3004);
    const auto pad = std::find(ids.begin(), ids.end(), 4001);
    ASSERT_NE(ids.end(), stick);
    ASSERT_NE(ids.end(), pad);
    EXPECT_LT(stick, pad);

    EXPECT_FALSE(handler.haveDevicesChanged());
    input.pads().connect(2, qz::platform::input::ScriptedPadApi::standardCaps());
    EXPECT_TRUE(handler.haveDevicesChanged());
    EXPECT_EQ(platform.isInitialized(), handler.reinitialize());
    EXPECT_FALSE(handler.haveDevicesChanged());
    EXPECT_NE(deviceIds(handler).end(), std::find(deviceIds(handler).begin(), deviceIds(handler).end(), 4002));
    EXPECT_EQ(platform.getKeyName(30), handler.getKeyName(30));
    EXPECT_EQ(platform.getKeyboardLayoutName(), handler.getKeyboardLayoutName());
}

} // namespace
} // namespace qz::sys::input
