#include "qz/sys/input/BasicHID.h"

#include "qz/sys/input/RecordingElementListener.h"

#include <gtest/gtest.h>

namespace qz::sys::input {
namespace {

using test::ElementChange;
using test::RecordingElementListener;

/// A device with one element of each kind (and a character input), reporting to the
/// recording listener.
class TestDevice : public BasicHID
{
public:
    explicit TestDevice(IElementChangeListener* listener, bool empty = false) : BasicHID(listener)
    {
        if (empty) {
            return;
        }
        createCharacterInput(ElementIds::KEYBOARD_CHARACTER_INPUT);
        addAxis(HIDAxis(21000, 1000, 0, 100, false));
        addButton(HIDButton(21012));
        addPOVHat(HIDPOVHat(21008));
        addPointer(HIDPointer(10000, true, false));
        addWheel(HIDWheel(ElementIds::MOUSE_WHEEL));
    }

    std::int32_t getId() const override { return 77; }
    std::int32_t getType() const override { return TYPE_JOYSTICK; }
    std::int32_t getSubType() const override { return SUBTYPE_DIRECTINPUT_JOYSTICK; }
    bool isConnected() const override { return true; }
    void update(float) override {}
};

TEST(InputBasicHID, ChangeOperationsReportOnlyRealChanges)
{
    RecordingElementListener listener;
    TestDevice device(&listener);

    device.setAxisValue(0, 500);
    device.setAxisValue(0, 500);
    device.pressButton(0);
    device.setButtonState(0, true);
    device.releaseButton(0);
    device.setPOVHatValue(0, 9000);
    device.setPOVHatValue(0, 9000);
    device.setPointerPosition(0, 0.5f, 0.25f);
    device.setPointerPosition(0, 0.5f, 0.25f);
    device.setPointerActive(0, true);
    device.setPointerActive(0, false);
    device.setCharacterCode(0);
    device.setCharacterCode(65);

    const std::vector<ElementChange> expected = {
        {'A', 77, 21000, 500}, {'B', 77, 21012, 1}, {'B', 77, 21012, 0}, {'H', 77, 21008, 9000},
        {'P', 77, 10000, 1},   {'P', 77, 10000, 0}, {'C', 77, 1000, 65},
    };
    EXPECT_EQ(expected, listener.changes());
}

TEST(InputBasicHID, WheelDeltaIsAnImpulse)
{
    RecordingElementListener listener;
    TestDevice device(&listener);

    device.setWheelDelta(3);
    EXPECT_EQ(0, device.getWheel(0).getDelta());
    device.setWheelDelta(3);
    EXPECT_EQ(0, device.getWheel(0).getDelta());
    device.setWheelDelta(0);

    const std::vector<ElementChange> expected = {{'W', 77, 10201, 3}, {'W', 77, 10201, 3}};
    EXPECT_EQ(expected, listener.changes());
}

TEST(InputBasicHID, CentringAPOVHatReportsOnlyWhenItWasPressed)
{
    RecordingElementListener listener;
    TestDevice device(&listener);

    device.centrePOVHat(0);
    device.setPOVHatValue(0, 27000);
    device.centrePOVHat(0);

    const std::vector<ElementChange> expected = {{'H', 77, 21008, 27000}, {'H', 77, 21008, -1}};
    EXPECT_EQ(expected, listener.changes());
    EXPECT_TRUE(device.getPOVHat(0).isCentred());
}

TEST(InputBasicHID, ResetReportsEveryAxisButtonAndHatButLeavesPointers)
{
    RecordingElementListener listener;
    TestDevice device(&listener);
    device.setAxisValue(0, 900);
    device.pressButton(0);
    device.setPointerPosition(0, 0.5f, 0.5f);
    listener.clear();

    device.requestReset();
    EXPECT_TRUE(device.isResetRequested());
    device.resetElements();

    const std::vector<ElementChange> expected = {{'A', 77, 21000, 100}, {'B', 77, 21012, 0}, {'H', 77, 21008, -1}};
    EXPECT_EQ(expected, listener.changes());
    EXPECT_FALSE(device.isResetRequested());
    EXPECT_FLOAT_EQ(0.5f, device.getPointer(0).getX());
}

TEST(InputBasicHID, ResetOfADeviceWithoutElementsOnlyClearsTheRequest)
{
    RecordingElementListener listener;
    TestDevice device(&listener, true);
    device.requestReset();
    device.resetElements();
    EXPECT_EQ(0u, listener.count());
    EXPECT_FALSE(device.isResetRequested());
}

TEST(InputBasicHID, VibrationGovernorCoolsDownAfterThreeSecondsOfVibration)
{
    TestDevice device(nullptr);
    for (int update = 1; update <= 5; ++update) {
        device.updateVibrationTime(true, 0.5f);
        EXPECT_TRUE(device.isVibrationAllowed()) << update;
    }
    device.updateVibrationTime(true, 0.5f);
    EXPECT_FALSE(device.isVibrationAllowed());
    EXPECT_FLOAT_EQ(30.0f, device.getVibrationCooldown());

    // Still vibrating: the cooldown starts over in every update.
    device.updateVibrationTime(true, 0.5f);
    EXPECT_FLOAT_EQ(30.0f, device.getVibrationCooldown());

    // Once it stops, the cooldown runs down by each update's seconds.
    for (int update = 1; update < 60; ++update) {
        device.updateVibrationTime(false, 0.5f);
        EXPECT_FALSE(device.isVibrationAllowed()) << update;
    }
    device.updateVibrationTime(false, 0.5f);
    EXPECT_TRUE(device.isVibrationAllowed());
}

TEST(InputBasicHID, ShortPausesKeepTheLongerWindowsCounting)
{
    TestDevice device(nullptr);
    // 2.5 s on, a 0.5 s pause (clears the short window only), then 8 x (1 s on, 0.5 s off):
    // the medium window reaches 10 s.
    for (int i = 0; i < 5; ++i) {
        device.updateVibrationTime(true, 0.5f);
    }
    for (int round = 0; round < 8 && device.isVibrationAllowed(); ++round) {
        device.updateVibrationTime(false, 0.25f);
        device.updateVibrationTime(false, 0.25f);
        device.updateVibrationTime(true, 0.5f);
        device.updateVibrationTime(true, 0.5f);
    }
    EXPECT_FALSE(device.isVibrationAllowed());
}

} // namespace
} // namespace qz::sys::input
