#include "platform/input/PnpQuery.h"

#include <gtest/gtest.h>

namespace qz::platform::input {
namespace {

TEST(InputPnpQuery, MatchesPadsByVendorAndProduct)
{
    struct Case
    {
        const char* id;
        std::uint32_t productWord;
        bool expected;
    };
    const Case cases[] = {
        {"HID\\VID_045E&PID_028E&IG_00", 0x028E045Eu, true},
        {"HID\\VID_045e&PID_028e&IG_00\\7&1234", 0x028E045Eu, true},
        {"HID\\VID_045E&PID_028E&IG_00", 0x028E045Fu, false},
        // Without the marker a device is never a pad, even with equal numbers.
        {"HID\\VID_045E&PID_028E", 0x028E045Eu, false},
        // A missing or unreadable number compares as 0.
        {"HID\\VID_045E&IG_00", 0x0000045Eu, true},
        {"HID\\PID_028E&IG_00", 0x028E0000u, true},
        {"HID\\VID_ZZZZ&PID_028E&IG_00", 0x028E0000u, true},
        // At most four digits are read.
        {"HID\\VID_045E1&PID_028E&IG_00", 0x028E045Eu, true},
        {"USB\\VID_0001&PID_0002&IG_01", 0x00020001u, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, PnpQuery::isPadProduct(c.productWord, {c.id})) << c.id;
    }
}

TEST(InputPnpQuery, AnyListedPadMatches)
{
    const std::vector<std::string> ids = {"ROOT\\SYSTEM\\0000", "HID\\VID_046D&PID_C21D&IG_00",
                                          "HID\\VID_045E&PID_028E&IG_00"};
    EXPECT_TRUE(PnpQuery::isPadProduct(0x028E045Eu, ids));
    EXPECT_TRUE(PnpQuery::isPadProduct(0xC21D046Du, ids));
    EXPECT_FALSE(PnpQuery::isPadProduct(0u, {}));
}

} // namespace
} // namespace qz::platform::input
