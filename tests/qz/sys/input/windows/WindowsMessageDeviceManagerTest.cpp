#include "qz/sys/input/windows/WindowsMessageDeviceManager.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/windows/ScriptedWindowsInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

using qz::platform::window::Message;
using qz::platform::window::MessageKind;
namespace DigitizerFlags = qz::platform::input::DigitizerFlags;

Message settingChange(std::optional<std::string> text, std::uint32_t value)
{
    Message message;
    message.kind = MessageKind::SettingChange;
    message.settingText = std::move(text);
    message.settingValue = value;
    return message;
}

class InputWindowsMessageDeviceManager : public ::testing::Test
{
protected:
    std::unique_ptr<WindowsMessageDeviceManager> make(bool disableSlateModeDetection = false,
                                                      bool disableTouchscreen = false)
    {
        return std::make_unique<WindowsMessageDeviceManager>(input.window(), &listener, 1280.0f, 720.0f,
                                                             disableSlateModeDetection, true, disableTouchscreen);
    }

    std::unique_ptr<WindowsMessageDeviceManager> makeWithDevices(bool disableSlateModeDetection = false)
    {
        auto manager = make(disableSlateModeDetection);
        EXPECT_TRUE(manager->prepareTouch());
        manager->createSystemKeyboard();
        manager->createSystemMouse();
        manager->createTouchDevice(4, true);
        listener.clear();
        return manager;
    }

    test::ScriptedWindowsInput input;
    test::RecordingElementListener listener;
};

TEST_F(InputWindowsMessageDeviceManager, TouchPreparationReadsTheDigitizer)
{
    struct Case
    {
        const char* what;
        bool available;
        std::uint32_t digitizer;
        bool failRegister;
        bool disableTouchscreen;
        bool expected;
        std::int32_t touchPoints;
    };
    const Case cases[] = {
        {"multi-touch", true, DigitizerFlags::Ready | DigitizerFlags::MultiInput, false, false, true, 10},
        {"single touch", true, DigitizerFlags::Ready, false, false, true, 1},
        {"digitizer not ready", true, DigitizerFlags::MultiInput, false, false, false, 1},
        {"window refuses touch", true, DigitizerFlags::Ready, true, false, false, 1},
        {"touch screen disabled", true, DigitizerFlags::Ready, false, true, false, 1},
        {"no touch support", false, DigitizerFlags::Ready, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedWindowsInput caseInput;
        caseInput.touch().setAvailable(c.available);
        caseInput.touch().setDigitizer(c.digitizer);
        caseInput.touch().setFailRegister(c.failRegister);
        WindowsMessageDeviceManager manager(caseInput.window(), &listener, 1280.0f, 720.0f, false, true,
                                            c.disableTouchscreen);
        EXPECT_EQ(manager.prepareTouch(), c.expected);
        EXPECT_EQ(manager.getTouchPoints(), c.touchPoints);
        EXPECT_EQ(manager.isTouchAvailable(), c.expected || (c.disableTouchscreen && c.available));
        if (c.expected) {
            EXPECT_TRUE(caseInput.touch().isRegistered(caseInput.window()));
        }
    }
}

TEST_F(InputWindowsMessageDeviceManager, CreatesAndReleasesItsDevices)
{
    auto manager = make();
    EXPECT_FALSE(manager->hasDevices());
    manager->createSystemKeyboard();
    manager->createSystemMouse();
    ASSERT_TRUE(manager->hasKeyboard());
    EXPECT_TRUE(manager->getKeyboard()->isConnected());
    EXPECT_EQ(std::string(manager->getKeyboard()->getName().getChars()), "Windows System Keyboard");
    EXPECT_TRUE(manager->getMouse()->isConnected());
    manager->prepareTouch();
    manager->createTouchDevice(6, false);
    EXPECT_EQ(manager->getTouchDevice()->getId(), 14006);

    manager->setCursorVisible(true);
    EXPECT_EQ(manager->getMouse()->getCaptureMode(), WindowsMouse::CURSOR_VISIBLE);
    manager->setCursorVisible(false);
    EXPECT_EQ(manager->getMouse()->getCaptureMode(), WindowsMouse::CAPTURED);

    manager->releaseDevices();
    EXPECT_FALSE(manager->hasDevices());
    EXPECT_EQ(input.cursor().counter(), 0);
}

TEST_F(InputWindowsMessageDeviceManager, MessagesGoToTheKeyboardFirstThenTheMouse)
{
    auto manager = makeWithDevices();
    EXPECT_TRUE(manager->handleMessage(test::keyMessage(MessageKind::KeyDown, 30)));
    EXPECT_TRUE(manager->handleMessage(test::mouseMove(640, 360)));
    EXPECT_FALSE(manager->handleMessage(test::keyMessage(MessageKind::SysKeyDown, 62)));
    EXPECT_FALSE(manager->handleMessage(test::plainMessage(MessageKind::Close)));
    ASSERT_EQ(listener.changes('B').size(), 2u);
    EXPECT_EQ(listener.changes('B')[0].device, 15000);
    EXPECT_EQ(listener.changes('P')[0].device, 15001);
}

TEST_F(InputWindowsMessageDeviceManager, SlateModeChangesPressTheSlateButtonsAndResetTheKeyboardAndMouse)
{
    auto manager = makeWithDevices();
    EXPECT_FALSE(manager->handleMessage(settingChange("ConvertibleSlateMode", 0)));
    EXPECT_TRUE(manager->getTouchDevice()->getButton(10).isPressed());
    EXPECT_EQ(manager->getMouse()->getTouchSuppression(), 10);
    EXPECT_TRUE(manager->getMouse()->isResetRequested());
    EXPECT_TRUE(manager->getKeyboard()->isResetRequested());

    EXPECT_FALSE(manager->handleMessage(settingChange("ConvertibleSlateMode", 1)));
    EXPECT_TRUE(manager->getTouchDevice()->getButton(11).isPressed());
    EXPECT_FALSE(manager->getTouchDevice()->isSlateMode());

    EXPECT_FALSE(manager->handleMessage(settingChange("intl", 0)));
    EXPECT_TRUE(manager->handleMessage(settingChange(std::nullopt, 0)));

    auto undetected = makeWithDevices(true);
    EXPECT_TRUE(undetected->handleMessage(settingChange("ConvertibleSlateMode", 0)));
    EXPECT_FALSE(undetected->getTouchDevice()->getButton(10).isPressed());
    EXPECT_FALSE(undetected->getKeyboard()->isResetRequested());
}

TEST_F(InputWindowsMessageDeviceManager, TouchMessagesFeedTheTouchDeviceAndSuppressTheMouse)
{
    auto manager = makeWithDevices();
    qz::platform::input::TouchPoint point;
    point.id = 3;
    point.x = 64000;
    point.y = 36000;
    point.flags = qz::platform::input::TouchFlags::Down;
    Message message = test::plainMessage(MessageKind::Touch);
    message.touchCount = 1;
    message.touchBatch = input.touch().pushBatch({point});
    EXPECT_FALSE(manager->handleMessage(message));
    EXPECT_TRUE(manager->getTouchDevice()->getButton(0).isPressed());
    EXPECT_EQ(manager->getMouse()->getTouchSuppression(), 10);
    EXPECT_TRUE(manager->getKeyboard()->isResetRequested());

    // A mouse move while touch is not suppressing asks the touch device to reset.
    auto fresh = makeWithDevices();
    fresh->handleMessage(test::mouseMove(1, 1));
    EXPECT_TRUE(fresh->getTouchDevice()->isResetRequested());
}

} // namespace
} // namespace qz::sys::input::windows
