#include "qz/sys/input/windows/WindowsTouchDevice.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/windows/ScriptedWindowsInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

using qz::platform::input::ScreenRect;
using qz::platform::input::TouchPoint;
using test::ElementChange;
namespace TouchFlags = qz::platform::input::TouchFlags;

TouchPoint contact(std::uint32_t id, std::int32_t x, std::int32_t y, std::uint32_t flags)
{
    TouchPoint point;
    point.id = id;
    point.x = x;
    point.y = y;
    point.flags = flags;
    return point;
}

class InputWindowsTouchDevice : public ::testing::Test
{
protected:
    InputWindowsTouchDevice() { input.cursor().setClientRect(ScreenRect{100, 100, 1100, 600}); }

    std::unique_ptr<WindowsTouchDevice> make(std::int32_t touchPoints)
    {
        return std::make_unique<WindowsTouchDevice>(4, &listener, input.window(), touchPoints, 1000.0f, 500.0f);
    }

    void touch(WindowsTouchDevice& device, std::vector<TouchPoint> points)
    {
        const auto count = static_cast<std::uint32_t>(points.size());
        device.handleTouch(count, input.touch().pushBatch(std::move(points)));
    }

    test::ScriptedWindowsInput input;
    test::RecordingElementListener listener;
};

TEST_F(InputWindowsTouchDevice, ElementsNamesAndIdsFollowTheTouchPoints)
{
    auto single = make(1);
    EXPECT_EQ(single->getId(), 14004);
    EXPECT_EQ(single->getType(), 2);
    EXPECT_EQ(single->getSubType(), 21);
    EXPECT_EQ(std::string(single->getName().getChars()), "Windows Generic Touch Device [B3N1ID4]");
    ASSERT_EQ(single->getNumberOfButtons(), 3);
    EXPECT_EQ(single->getButton(0).getId(), 10400);
    EXPECT_EQ(single->getButton(1).getId(), 10500);
    EXPECT_EQ(single->getButton(2).getId(), 10501);
    ASSERT_EQ(single->getNumberOfPointers(), 1);
    EXPECT_EQ(single->getPointer(0).getId(), 10300);
    EXPECT_FALSE(single->getPointer(0).isActive());
    EXPECT_TRUE(single->getPointer(0).getModeHint());

    auto multi = make(10);
    EXPECT_EQ(std::string(multi->getName().getChars()), "Windows Generic Multitouch Device [B12N10ID4]");
    EXPECT_EQ(multi->getPointer(9).getId(), 10309);

    input.touch().setAvailable(false);
    auto none = make(10);
    EXPECT_EQ(none->getNumberOfButtons(), 0);
    EXPECT_EQ(none->getNumberOfPointers(), 0);
    EXPECT_EQ(std::string(none->getName().getChars()), "");
    none->enterSlateMode();
    none->update(0.1f);
    EXPECT_EQ(listener.count(), 0u);
}

TEST_F(InputWindowsTouchDevice, AFingerDownGivesItsClientPositionAndPressesItsButton)
{
    auto device = make(1);
    touch(*device, {contact(77, 50050, 30025, TouchFlags::Down | TouchFlags::Primary)});
    const std::vector<ElementChange> expected = {
        {'P', 14004, 10300, 0}, {'P', 14004, 10300, 1}, {'B', 14004, 10400, 1}};
    EXPECT_EQ(listener.changes(), expected);
    EXPECT_FLOAT_EQ(device->getPointer(0).getX(), 0.4f);
    EXPECT_FLOAT_EQ(device->getPointer(0).getY(), 0.4f);

    // Outside the client area the values are not clamped.
    touch(*device, {contact(77, 5000, 70000, TouchFlags::Move)});
    EXPECT_LT(device->getPointer(0).getX(), 0.0f);
    EXPECT_GT(device->getPointer(0).getY(), 1.0f);

    listener.clear();
    touch(*device, {contact(77, 5000, 70000, TouchFlags::Up)});
    const std::vector<ElementChange> lifted = {{'B', 14004, 10400, 0}, {'P', 14004, 10300, 0}};
    EXPECT_EQ(listener.changes(), lifted);
    EXPECT_EQ(input.touch().openBatches(), 0u);
}

TEST_F(InputWindowsTouchDevice, FingersKeepTheirSlotsUntilTheyLift)
{
    auto device = make(10);
    touch(*device, {contact(5, 20000, 20000, TouchFlags::Down), contact(9, 30000, 20000, TouchFlags::Down)});
    EXPECT_TRUE(device->getButton(0).isPressed());
    EXPECT_TRUE(device->getButton(1).isPressed());
    touch(*device, {contact(5, 20000, 20000, TouchFlags::Up)});
    EXPECT_FALSE(device->getButton(0).isPressed());
    touch(*device, {contact(11, 40000, 20000, TouchFlags::Down)});
    EXPECT_TRUE(device->getButton(0).isPressed()) << "the new finger takes the freed slot 0";
    EXPECT_FLOAT_EQ(device->getPointer(0).getX(), 0.3f);
    EXPECT_FLOAT_EQ(device->getPointer(1).getX(), 0.2f);

    // On a single-touch screen a second finger is ignored.
    auto single = make(1);
    listener.clear();
    touch(*single, {contact(1, 20000, 20000, TouchFlags::Down), contact(2, 30000, 30000, TouchFlags::Down)});
    EXPECT_EQ(listener.changes('B').size(), 1u);
    EXPECT_FLOAT_EQ(single->getPointer(0).getX(), 0.1f);
}

TEST_F(InputWindowsTouchDevice, AWindowWithoutSizeKeepsPositionsAndStillPresses)
{
    for (const auto& [width, height] : {std::pair{0.0f, 500.0f}, std::pair{1000.0f, 0.0f}, std::pair{0.0f, 0.0f}}) {
        WindowsTouchDevice device(4, &listener, input.window(), 1, width, height);
        touch(device, {contact(3, 50050, 30025, TouchFlags::Down)});
        EXPECT_TRUE(device.getButton(0).isPressed());
        EXPECT_TRUE(device.getPointer(0).isActive());
        EXPECT_EQ(device.getPointer(0).getX(), 0.0f);
        EXPECT_EQ(device.getPointer(0).getY(), 0.0f);
        touch(device, {contact(3, 50050, 30025, TouchFlags::Up)});
        EXPECT_FALSE(device.getButton(0).isPressed());
    }
}

TEST_F(InputWindowsTouchDevice, UnreadableBatchesAreDroppedButClosed)
{
    auto device = make(1);
    device->handleTouch(1, input.touch().pushUnreadableBatch());
    device->handleTouch(0, input.touch().pushBatch({contact(1, 0, 0, TouchFlags::Down)}));
    EXPECT_EQ(listener.count(), 0u);
    EXPECT_EQ(input.touch().openBatches(), 0u);
}

TEST_F(InputWindowsTouchDevice, SlateModeButtonsArePressedForOneUpdate)
{
    auto device = make(1);
    device->enterSlateMode();
    EXPECT_TRUE(device->isSlateMode());
    EXPECT_TRUE(device->getButton(1).isPressed());
    device->update(0.1f);
    EXPECT_FALSE(device->getButton(1).isPressed());
    device->leaveSlateMode();
    EXPECT_FALSE(device->isSlateMode());
    device->update(0.1f);
    const std::vector<ElementChange> expected = {
        {'B', 14004, 10500, 1}, {'B', 14004, 10500, 0}, {'B', 14004, 10501, 1}, {'B', 14004, 10501, 0}};
    EXPECT_EQ(listener.changes(), expected);

    input.touch().setSlateMode(true);
    EXPECT_TRUE(make(1)->isSlateMode());
}

} // namespace
} // namespace qz::sys::input::windows
