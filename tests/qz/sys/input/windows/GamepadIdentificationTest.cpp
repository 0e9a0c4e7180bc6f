#include "qz/sys/input/windows/GamepadIdentification.h"

#include "qz/sys/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

TEST(InputGamepadIdentification, AsksThePlugAndPlayList)
{
    test::ScriptedInput input;
    // The product GUID's first 32-bit part, little-endian: product 0x028E, vendor 0x045E.
    const std::uint8_t pad[16] = {0x5E, 0x04, 0x8E, 0x02, 0, 0, 0, 0, 0, 0, 'P', 'I', 'D', 'V', 'I', 'D'};
    const std::uint8_t other[16] = {0x6D, 0x04, 0x1D, 0xC2};

    input.pnp().setDeviceIds({"HID\\VID_045E&PID_028E&IG_00"});
    EXPECT_TRUE(GamepadIdentification::isXInputDevice(pad));
    EXPECT_FALSE(GamepadIdentification::isXInputDevice(other));

    input.pnp().setUnreachable(true);
    EXPECT_FALSE(GamepadIdentification::isXInputDevice(pad));
}

} // namespace
} // namespace qz::sys::input::windows
