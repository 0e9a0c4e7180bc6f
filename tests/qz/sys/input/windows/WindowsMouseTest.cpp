#include "qz/sys/input/windows/WindowsMouse.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/windows/ScriptedWindowsInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

using qz::platform::input::ScreenRect;
using qz::platform::window::MessageKind;
using qz::platform::window::MouseButton;
using test::ElementChange;
using test::mouseButton;
using test::mouseMove;
namespace HeldButtons = qz::platform::window::HeldButtons;

class InputWindowsMouse : public ::testing::Test
{
protected:
    InputWindowsMouse()
    {
        input.cursor().setClientRect(ScreenRect{100, 50, 1380, 770});
        mouse = std::make_unique<WindowsMouse>(&listener, input.window(), 1280.0f, 720.0f);
        mouse->initialise(true);
        listener.clear();
    }

    test::ScriptedWindowsInput input;
    test::RecordingElementListener listener;
    std::unique_ptr<WindowsMouse> mouse;
};

TEST_F(InputWindowsMouse, InitialisationGivesFiveButtonsAWheelAndAnAbsolutePointer)
{
    EXPECT_EQ(mouse->getId(), 15001);
    EXPECT_EQ(mouse->getType(), 1);
    EXPECT_EQ(mouse->getSubType(), 18);
    EXPECT_TRUE(mouse->isConnected());
    EXPECT_EQ(std::string(mouse->getName().getChars()), "System Mouse");
    ASSERT_EQ(mouse->getNumberOfButtons(), 5);
    EXPECT_EQ(mouse->getButton(4).getId(), 10104);
    ASSERT_EQ(mouse->getNumberOfWheels(), 1);
    ASSERT_EQ(mouse->getNumberOfPointers(), 1);
    EXPECT_FALSE(mouse->getPointer(0).isRelative());
    EXPECT_TRUE(mouse->getPointer(0).getModeHint());
}

TEST_F(InputWindowsMouse, MovesGiveClampedClientPositionsAndHeldButtons)
{
    EXPECT_TRUE(mouse->handleMessage(mouseMove(-5, 300), nullptr));
    EXPECT_FLOAT_EQ(mouse->getPointer(0).getX(), 0.0f);
    EXPECT_NEAR(mouse->getPointer(0).getY(), 0.4167f, 1e-4f);
    EXPECT_TRUE(mouse->handleMessage(mouseMove(2000, 900, HeldButtons::Left | HeldButtons::X2), nullptr));
    EXPECT_FLOAT_EQ(mouse->getPointer(0).getX(), 1.0f);
    EXPECT_FLOAT_EQ(mouse->getPointer(0).getY(), 1.0f);
    const std::vector<ElementChange> expected = {
        {'P', 15001, 10000, 1}, {'P', 15001, 10000, 1}, {'B', 15001, 10100, 1}, {'B', 15001, 10104, 1}};
    EXPECT_EQ(listener.changes(), expected);
    // The same position again reports nothing.
    listener.clear();
    mouse->handleMessage(mouseMove(2000, 900, HeldButtons::Left | HeldButtons::X2), nullptr);
    EXPECT_EQ(listener.count(), 0u);
}

TEST_F(InputWindowsMouse, AWindowOfNoSizeGivesTheCornerNotNaN)
{
    WindowsMouse unsized(&listener, input.window(), 0.0f, 0.0f);
    unsized.initialise(true);
    EXPECT_TRUE(unsized.handleMessage(mouseMove(40, 30), nullptr));
    EXPECT_EQ(unsized.getPointer(0).getX(), 0.0f);
    EXPECT_EQ(unsized.getPointer(0).getY(), 0.0f);
}

TEST_F(InputWindowsMouse, ButtonAndWheelMessages)
{
    mouse->handleMessage(mouseButton(MouseButton::Right, true), nullptr);
    mouse->handleMessage(mouseButton(MouseButton::X1, true), nullptr);
    mouse->handleMessage(mouseButton(MouseButton::X1, false), nullptr);
    qz::platform::window::Message wheel = test::plainMessage(MessageKind::Wheel);
    wheel.wheel = 120;
    mouse->handleMessage(wheel, nullptr);
    mouse->handleMessage(wheel, nullptr);
    wheel.wheel = -120;
    mouse->handleMessage(wheel, nullptr);
    const std::vector<ElementChange> expected = {{'B', 15001, 10101, 1}, {'B', 15001, 10103, 1},
                                                 {'B', 15001, 10103, 0}, {'W', 15001, 10201, 120},
                                                 {'W', 15001, 10201, 120}, {'W', 15001, 10201, -120}};
    EXPECT_EQ(listener.changes(), expected);
    EXPECT_EQ(mouse->getWheel(0).getDelta(), 0);
    EXPECT_FALSE(mouse->handleMessage(test::plainMessage(MessageKind::Char), nullptr));
}

TEST_F(InputWindowsMouse, TheCursorIsCapturedWhileTheWindowHasTheFocus)
{
    EXPECT_EQ(mouse->getCaptureMode(), WindowsMouse::CAPTURED);
    EXPECT_EQ(input.cursor().clipRect(), (ScreenRect{100, 50, 1380, 770}));
    EXPECT_EQ(input.cursor().counter(), -1);

    mouse->handleMessage(test::plainMessage(MessageKind::KillFocus), nullptr);
    EXPECT_EQ(mouse->getCaptureMode(), WindowsMouse::RELEASED);
    EXPECT_FALSE(input.cursor().clipRect());
    EXPECT_EQ(input.cursor().counter(), 0);

    // Captured again a second after the focus returns, but not while a button is held.
    mouse->handleMessage(test::plainMessage(MessageKind::SetFocus), nullptr);
    mouse->handleMessage(mouseButton(MouseButton::Left, true), nullptr);
    mouse->update(0.5f);
    EXPECT_FLOAT_EQ(mouse->getRecaptureTimer(), 0.5f);
    mouse->update(0.6f);
    EXPECT_EQ(mouse->getCaptureMode(), WindowsMouse::RELEASED);
    mouse->handleMessage(mouseButton(MouseButton::Left, false), nullptr);
    mouse->update(0.4f);
    EXPECT_EQ(mouse->getCaptureMode(), WindowsMouse::RELEASED) << "the wait starts again from where it stood";
    mouse->update(0.1f);
    EXPECT_EQ(mouse->getCaptureMode(), WindowsMouse::CAPTURED);
    EXPECT_FLOAT_EQ(mouse->getRecaptureTimer(), -1.0f);
    EXPECT_EQ(input.cursor().counter(), -1);

    mouse->setCursorVisible(true);
    EXPECT_EQ(mouse->getCaptureMode(), WindowsMouse::CURSOR_VISIBLE);
    EXPECT_EQ(input.cursor().counter(), 0);
    EXPECT_FALSE(input.cursor().clipRect());
    mouse->captureCursor();
    EXPECT_EQ(input.cursor().counter(), 0) << "a visible cursor stays free";

    mouse->setCursorVisible(false);
    EXPECT_EQ(input.cursor().counter(), -1);
    mouse.reset();
    EXPECT_EQ(input.cursor().counter(), 0);
    EXPECT_FALSE(input.cursor().clipRect());
}

TEST_F(InputWindowsMouse, NothingIsCapturedInTheBackground)
{
    mouse.reset();
    input.cursor().setForeground(nullptr);
    WindowsMouse background(&listener, input.window(), 1280.0f, 720.0f);
    background.initialise(false);
    EXPECT_EQ(background.getCaptureMode(), WindowsMouse::RELEASED);
    EXPECT_FALSE(input.cursor().clipRect());
}

TEST_F(InputWindowsMouse, TouchSuppressesTheNextTenButtonMessages)
{
    mouse->suppressForTouch();
    EXPECT_TRUE(mouse->isResetRequested());
    mouse->handleMessage(mouseMove(640, 360), nullptr);
    EXPECT_FALSE(mouse->getPointer(0).isActive());
    for (int i = 0; i < 10; ++i) {
        mouse->handleMessage(mouseButton(MouseButton::Left, i % 2 == 0), nullptr);
    }
    EXPECT_TRUE(listener.changes('B').empty());
    mouse->handleMessage(mouseButton(MouseButton::Left, true), nullptr);
    EXPECT_EQ(listener.changes('B').size(), 1u);
    mouse->handleMessage(mouseMove(640, 360), nullptr);
    EXPECT_TRUE(mouse->getPointer(0).isActive());

    // Without the switch to the touch screen the first move ends the suppression.
    mouse->setChangeToTouchscreenOnTouch(false);
    mouse->suppressForTouch();
    mouse->handleMessage(mouseMove(10, 10), nullptr);
    EXPECT_EQ(mouse->getTouchSuppression(), 0);
}

} // namespace
} // namespace qz::sys::input::windows
