#include "qz/sys/input/windows/RawInputManager.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/windows/ScriptedWindowsInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

using qz::platform::input::RawDeviceType;
using qz::platform::input::RawRecord;
using qz::platform::input::RawUsage;
using qz::platform::window::MessageKind;
using test::ElementChange;
namespace RawButtonFlags = qz::platform::input::RawButtonFlags;
namespace RawKeyFlags = qz::platform::input::RawKeyFlags;
namespace RawMouseFlags = qz::platform::input::RawMouseFlags;

RawRecord keyRecord(std::uint64_t device, std::uint16_t make, std::uint16_t flags = 0,
                    MessageKind message = MessageKind::KeyDown)
{
    RawRecord record;
    record.device = device;
    record.type = RawDeviceType::Keyboard;
    record.keyboard.makeCode = make;
    record.keyboard.flags = flags;
    record.keyboard.message = message;
    return record;
}

RawRecord mouseRecord(std::uint64_t device, std::int32_t x, std::int32_t y, std::uint16_t flags = 0,
                      std::uint16_t buttonFlags = 0, std::uint16_t buttonData = 0)
{
    RawRecord record;
    record.device = device;
    record.type = RawDeviceType::Mouse;
    record.mouse.flags = flags;
    record.mouse.buttonFlags = buttonFlags;
    record.mouse.buttonData = buttonData;
    record.mouse.x = x;
    record.mouse.y = y;
    return record;
}

class InputRawInputManager : public ::testing::Test
{
protected:
    std::unique_ptr<RawInputManager> make(bool cursorHidden = false)
    {
        return std::make_unique<RawInputManager>(input.window(), &listener, 1280.0f, 720.0f, cursorHidden);
    }

    bool feed(RawInputManager& manager, const RawRecord& record)
    {
        return manager.handleRawInput(input.raw().pushRecord(record));
    }

    test::ScriptedWindowsInput input;
    test::RecordingElementListener listener;
};

TEST_F(InputRawInputManager, DevicesAreNumberedFromTwoThousandInDiscoveryOrderAndListedInHandleOrder)
{
    input.raw().addDevice(30, RawDeviceType::Keyboard, "\\\\?\\HID#VID_046D+PID[C31C]");
    input.raw().addDevice(10, RawDeviceType::Mouse, "mouse-a", 5);
    input.raw().addDevice(20, RawDeviceType::Keyboard, "");
    input.raw().addDevice(40, RawDeviceType::Hid, "gamepad");
    auto manager = make();
    ASSERT_TRUE(manager->isInitialized());
    ASSERT_EQ(manager->getNumberOfKeyboards(), 2);
    ASSERT_EQ(manager->getNumberOfMice(), 1);

    EXPECT_EQ(manager->getKeyboard(0)->getId(), 2002);
    EXPECT_EQ(std::string(manager->getKeyboard(0)->getName().getChars()), "Raw input keyboard []");
    EXPECT_EQ(manager->getKeyboard(1)->getId(), 2000);
    EXPECT_EQ(std::string(manager->getKeyboard(1)->getName().getChars()),
              "Raw input keyboard [\\\\?\\HID#VID_046D PID C31C ]");
    EXPECT_EQ(manager->getMouse(0)->getId(), 2001);
    EXPECT_EQ(manager->getMouse(0)->getNumberOfButtons(), 5);
    EXPECT_EQ(manager->getKeyboard(2), nullptr);

    // A device that appears later gets its object, and the next id, at its first record.
    input.raw().addDevice(5, RawDeviceType::Keyboard, "late");
    EXPECT_TRUE(feed(*manager, keyRecord(5, 30)));
    ASSERT_EQ(manager->getNumberOfKeyboards(), 3);
    EXPECT_EQ(manager->getKeyboard(0)->getId(), 2003);
    EXPECT_EQ(manager->getKeyboard(0)->getSubType(), 5);
    EXPECT_EQ(manager->getMouse(0)->getType(), 1);
    EXPECT_EQ(manager->getMouse(0)->getSubType(), 16);
}

TEST_F(InputRawInputManager, PrefixedScanCodesMapToTheirKeys)
{
    struct Case
    {
        const char* what;
        std::vector<RawRecord> records;
        std::vector<ElementChange> expected;
    };
    const Case cases[] = {
        {"Right Control", {keyRecord(1, 29, RawKeyFlags::E0)}, {{'B', 2000, 157, 1}}},
        {"extended fake Shift", {keyRecord(1, 42, RawKeyFlags::E0)}, {}},
        {"Pause", {keyRecord(1, 29, RawKeyFlags::E1), keyRecord(1, 69)}, {{'B', 2000, 197, 1}}},
        {"Num Lock", {keyRecord(1, 69)}, {{'B', 2000, 69, 1}}},
        {"Up", {keyRecord(1, 72, RawKeyFlags::E0)}, {{'B', 2000, 200, 1}}},
        {"keypad Enter", {keyRecord(1, 28, RawKeyFlags::E0)}, {{'B', 2000, 156, 1}}},
        {"A down and up",
         {keyRecord(1, 30), keyRecord(1, 30, RawKeyFlags::Break, MessageKind::KeyUp)},
         {{'B', 2000, 30, 1}, {'B', 2000, 30, 0}}},
        {"Alt held: system key messages", {keyRecord(1, 56, 0, MessageKind::SysKeyDown)}, {{'B', 2000, 56, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedWindowsInput caseInput;
        test::RecordingElementListener caseListener;
        caseInput.raw().addDevice(1, RawDeviceType::Keyboard, "kbd");
        RawInputManager manager(caseInput.window(), &caseListener, 1280.0f, 720.0f, false);
        for (const RawRecord& record : c.records) {
            EXPECT_TRUE(manager.handleRawInput(caseInput.raw().pushRecord(record)));
        }
        EXPECT_EQ(caseListener.changes(), c.expected);
    }
}

TEST_F(InputRawInputManager, MouseRecordsMoveThePointerTurnTheWheelAndPressButtons)
{
    input.raw().addDevice(7, RawDeviceType::Mouse, "mouse", 3);
    auto manager = make();
    RawMouse& mouse = *manager->getMouse(0);

    EXPECT_TRUE(feed(*manager, mouseRecord(7, 64, -36)));
    EXPECT_TRUE(mouse.getPointer(0).isRelative());
    EXPECT_FLOAT_EQ(mouse.getPointer(0).getX(), 0.05f);
    EXPECT_FLOAT_EQ(mouse.getPointer(0).getY(), -0.05f);

    EXPECT_TRUE(feed(*manager, mouseRecord(7, 65535, 0, RawMouseFlags::Absolute)));
    EXPECT_FALSE(mouse.getPointer(0).isRelative());
    EXPECT_FLOAT_EQ(mouse.getPointer(0).getX(), 1.0f);
    EXPECT_FLOAT_EQ(mouse.getPointer(0).getY(), 0.0f);

    listener.clear();
    // One notch towards the user, with the left button going down and the right one up.
    const std::uint16_t flags = RawButtonFlags::Wheel | RawButtonFlags::pressed(0) | RawButtonFlags::released(1);
    EXPECT_TRUE(feed(*manager, mouseRecord(7, 0, 0, 0, flags, static_cast<std::uint16_t>(-120))));
    const std::vector<ElementChange> expected = {
        {'P', 2000, 10000, 1}, {'W', 2000, 10201, -120}, {'B', 2000, 10100, 1}};
    EXPECT_EQ(listener.changes(), expected);
    EXPECT_EQ(mouse.getWheel(0).getDelta(), 0);
    EXPECT_TRUE(mouse.getButton(0).isPressed());
}

TEST_F(InputRawInputManager, UnattributedRecordsGoToTheFirstMouseThatNeverNamedItself)
{
    input.raw().addDevice(5, RawDeviceType::Mouse, "first", 2);
    input.raw().addDevice(7, RawDeviceType::Mouse, "second", 2);
    auto manager = make();
    EXPECT_TRUE(feed(*manager, mouseRecord(0, 0, 0, 0, RawButtonFlags::pressed(0))));
    EXPECT_TRUE(manager->getMouse(0)->getButton(0).isPressed());

    // Mouse 5 names itself: from now on records without a device go to mouse 7.
    EXPECT_TRUE(feed(*manager, mouseRecord(5, 0, 0, 0, RawButtonFlags::released(0))));
    EXPECT_TRUE(feed(*manager, mouseRecord(0, 0, 0, 0, RawButtonFlags::pressed(1))));
    EXPECT_FALSE(manager->getMouse(0)->getButton(1).isPressed());
    EXPECT_TRUE(manager->getMouse(1)->getButton(1).isPressed());

    // A wheel record without a device leaves the pointer alone.
    listener.clear();
    EXPECT_TRUE(feed(*manager, mouseRecord(0, 500, 500, 0, RawButtonFlags::Wheel, 120)));
    EXPECT_EQ(listener.changes('P').size(), 0u);
    EXPECT_EQ(listener.changes('W').size(), 1u);

    EXPECT_TRUE(feed(*manager, mouseRecord(7, 0, 0)));
    EXPECT_FALSE(feed(*manager, mouseRecord(0, 1, 1)));
    EXPECT_FALSE(feed(*manager, keyRecord(0, 30)));
}

TEST_F(InputRawInputManager, FilteredAndUnknownDevicesChangeNothing)
{
    input.raw().addDevice(3, RawDeviceType::Keyboard, "\\\\?\\Root#RDP_KBD#0000");
    input.raw().addDevice(4, RawDeviceType::Mouse, "mouse", 2);
    auto manager = make();
    EXPECT_EQ(manager->getNumberOfKeyboards(), 0);
    EXPECT_TRUE(feed(*manager, keyRecord(3, 30)));
    EXPECT_EQ(manager->getNumberOfKeyboards(), 0);

    // With mice switched off a mouse not known yet is ignored, and the call still succeeds.
    input.raw().addDevice(9, RawDeviceType::Mouse, "new mouse", 2);
    manager->setMiceEnabled(false);
    EXPECT_TRUE(feed(*manager, mouseRecord(9, 10, 10)));
    EXPECT_EQ(manager->getNumberOfMice(), 1);

    // A record that cannot be read fails.
    EXPECT_FALSE(manager->handleRawInput(input.raw().pushUnreadableRecord()));
    EXPECT_EQ(listener.count(), 0u);
}

TEST_F(InputRawInputManager, CaptureRegistersTheMouseWithoutLegacyMessagesAndHidesTheCursor)
{
    input.raw().addDevice(4, RawDeviceType::Mouse, "mouse", 2);
    auto manager = make(true);
    ASSERT_TRUE(manager->isInitialized());
    ASSERT_TRUE(input.raw().registration(RawUsage::Mouse));
    EXPECT_EQ(input.raw().registration(RawUsage::Mouse)->flags, 0x230u);
    EXPECT_EQ(input.raw().registration(RawUsage::Mouse)->target, input.window());
    EXPECT_EQ(input.raw().registration(RawUsage::Keyboard)->flags, 0u);
    EXPECT_EQ(input.cursor().counter(), -1);

    manager->setCursorHidden(false);
    EXPECT_EQ(input.cursor().counter(), 0);
    EXPECT_EQ(input.raw().registration(RawUsage::Mouse)->flags, 0u);

    manager->setCursorHidden(true);
    EXPECT_EQ(input.cursor().counter(), -1);
    manager.reset();
    EXPECT_EQ(input.cursor().counter(), 0);
    EXPECT_FALSE(input.raw().registration(RawUsage::Mouse));
    EXPECT_FALSE(input.raw().registration(RawUsage::Keyboard));
}

TEST_F(InputRawInputManager, RefusedCaptureFallsBackAndIsTriedAgainAtTheFirstMouseRecord)
{
    input.raw().addDevice(4, RawDeviceType::Mouse, "mouse", 2);
    input.raw().setRejectTargetedRegistrations(true);
    input.raw().setRejectCapture(true);
    auto manager = make(true);
    ASSERT_TRUE(manager->isInitialized());
    EXPECT_FALSE(manager->isCursorHidden());
    EXPECT_EQ(input.raw().registration(RawUsage::Mouse)->target, nullptr);
    EXPECT_EQ(input.cursor().counter(), 0);

    // Capture is allowed now: the first mouse record hides the cursor and captures.
    input.raw().setRejectCapture(false);
    EXPECT_TRUE(feed(*manager, mouseRecord(4, 1, 1)));
    EXPECT_TRUE(manager->isCursorHidden());
    EXPECT_EQ(input.raw().registration(RawUsage::Mouse)->flags, 0x230u);
    EXPECT_EQ(input.cursor().counter(), -1);
}

TEST_F(InputRawInputManager, EnumerationFailuresFailTheStart)
{
    input.raw().addDevice(4, RawDeviceType::Mouse, "mouse", 2);
    input.raw().setGrowListBeforeRead(true);
    EXPECT_FALSE(make(true)->isInitialized());
    EXPECT_EQ(input.cursor().counter(), 0);

    input.raw().setGrowListBeforeRead(false);
    input.raw().setFailDeviceCount(true);
    EXPECT_FALSE(make()->isInitialized());

    input.raw().setFailDeviceCount(false);
    input.raw().failRegistrations(4);
    EXPECT_TRUE(make()->isInitialized()) << "registration failures without capture are passed over";
}

} // namespace
} // namespace qz::sys::input::windows
