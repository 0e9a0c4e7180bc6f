#include "qz/sys/input/windows/DirectInputMouse.h"

#include "platform/input/ScriptedCursorApi.h"
#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

using qz::platform::input::MouseState20;
using qz::platform::input::ScriptedStickApi;
using test::ElementChange;

class InputDirectInputMouse : public ::testing::Test
{
protected:
    std::unique_ptr<DirectInputMouse> makeMouse(int buttons, bool warp = false, bool absolute = false,
                                                bool captureDisabled = false)
    {
        input.sticks().device(ScriptedStickApi::SYSTEM_MOUSE).caps.buttons = buttons;
        auto mouse = std::make_unique<DirectInputMouse>(&listener, nullptr, 800.0f, 600.0f);
        const auto device = input.sticks().openSystemMouse();
        EXPECT_TRUE(mouse->initialize(nullptr, device, warp, absolute, captureDisabled));
        return mouse;
    }

    test::ScriptedInput input;
    test::RecordingElementListener listener;
};

TEST_F(InputDirectInputMouse, ButtonsFollowTheReportedCountWithAtLeastTwo)
{
    auto three = makeMouse(3);
    ASSERT_EQ(3, three->getNumberOfButtons());
    EXPECT_EQ(10102, three->getButton(2).getId());
    EXPECT_EQ("DirectInput System Mouse", std::string(three->getName().toStringView()));
    EXPECT_EQ(3300, three->getId());
    EXPECT_EQ(1, three->getType());
    EXPECT_EQ(17, three->getSubType());

    auto one = makeMouse(1);
    ASSERT_EQ(2, one->getNumberOfButtons());
    EXPECT_EQ(10101, one->getButton(1).getId());
    ASSERT_EQ(1, one->getNumberOfWheels());
    ASSERT_EQ(1, one->getNumberOfPointers());
    EXPECT_TRUE(one->getPointer(0).isRelative());
    EXPECT_FALSE(one->getPointer(0).getModeHint());

    auto warp = makeMouse(12, true);
    EXPECT_EQ(8, warp->getNumberOfButtons());
    EXPECT_EQ("System Mouse", std::string(warp->getName().toStringView()));
    EXPECT_TRUE(warp->getPointer(0).getModeHint());
}

TEST_F(InputDirectInputMouse, WheelReadingsBecomeDifferencesOnceTheyAreAbsolute)
{
    auto mouse = makeMouse(3);
    ASSERT_TRUE(mouse->isConnected());
    for (const std::int32_t z : {240, 240, 100, 220, 220, 340}) {
        MouseState20 state{};
        state.z = z;
        input.sticks().setMouseState(state);
        mouse->update(0.01f);
    }
    std::vector<std::int32_t> deltas;
    for (const ElementChange& c : listener.changes('W')) {
        deltas.push_back(c.value);
    }
    EXPECT_EQ((std::vector<std::int32_t>{240, 240, 100, 120, 120}), deltas);
}

TEST_F(InputDirectInputMouse, CaptureWaitsUntilNoButtonIsHeld)
{
    auto mouse = makeMouse(3);
    EXPECT_TRUE(mouse->setCaptured(true));
    EXPECT_TRUE(mouse->isCapturePending());
    EXPECT_FALSE(mouse->isCaptured());

    MouseState20 state{};
    state.buttons[0] = 0x80;
    input.sticks().setMouseState(state);
    mouse->update(0.01f);
    mouse->applyPendingCapture();
    EXPECT_FALSE(mouse->isCaptured());

    state.buttons[0] = 0;
    input.sticks().setMouseState(state);
    mouse->update(0.01f);
    mouse->applyPendingCapture();
    EXPECT_TRUE(mouse->isCaptured());
    EXPECT_FALSE(mouse->isCapturePending());

    // Captured: the movement is reported relative to the screen size.
    state.x = 80;
    state.y = -60;
    input.sticks().setMouseState(state);
    mouse->update(0.01f);
    const auto pointer = listener.changes('P');
    ASSERT_FALSE(pointer.empty());
    EXPECT_FLOAT_EQ(0.1f, pointer.back().x);
    EXPECT_FLOAT_EQ(-0.1f, pointer.back().y);

    EXPECT_TRUE(mouse->setCaptured(false));
    EXPECT_FALSE(mouse->isCaptured());
}

TEST_F(InputDirectInputMouse, CaptureDisabledNeverCaptures)
{
    auto mouse = makeMouse(3, false, false, true);
    EXPECT_TRUE(mouse->setCaptured(true));
    EXPECT_FALSE(mouse->isCapturePending());
    EXPECT_FALSE(mouse->getPointer(0).isRelative());
}

} // namespace
} // namespace qz::sys::input::windows
