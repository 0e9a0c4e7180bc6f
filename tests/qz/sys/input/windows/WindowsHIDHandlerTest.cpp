#include "qz/sys/input/windows/WindowsHIDHandler.h"

#include "platform/window/MessageHook.h"
#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/windows/RawInputManager.h"
#include "qz/sys/input/windows/ScriptedWindowsInput.h"
#include "qz/sys/input/windows/WindowsMessageDeviceManager.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

using qz::platform::input::RawDeviceType;
using qz::platform::window::Message;
using qz::platform::window::MessageHook;
using qz::platform::window::MessageKind;

class InputWindowsHIDHandler : public ::testing::Test
{
protected:
    InputWindowsHIDHandler()
    {
        settings.listener = &listener;
        settings.screenWidth = 1280.0f;
        settings.screenHeight = 720.0f;
        settings.window = input.window();
        input.touch().setDigitizer(qz::platform::input::DigitizerFlags::Ready);
    }

    std::vector<std::int32_t> deviceIds(const WindowsHIDHandler& handler) const
    {
        std::vector<std::int32_t> ids;
        for (std::uint32_t i = 0; i < handler.getNumberOfDevices(); ++i) {
            ids.push_back(handler.getDevice(i)->getId());
        }
        return ids;
    }

    static int send(const Message& message) { return MessageHook::call(nullptr, message); }

    test::ScriptedWindowsInput input;
    test::RecordingElementListener listener;
    HIDHandlerSettings settings;
};

TEST_F(InputWindowsHIDHandler, DefaultDevicesAreTheMessageKeyboardAndMouseOnscreenKeyboardAndTouch)
{
    WindowsHIDHandler handler(settings);
    ASSERT_TRUE(handler.isInitialized());
    EXPECT_EQ(deviceIds(handler), (std::vector<std::int32_t>{15000, 15001, 10001, 14004}));
    EXPECT_EQ(handler.getState(), 2 + 4 + 8 + 16);
    EXPECT_EQ(handler.getDevice(4), nullptr);
    EXPECT_EQ(WindowsHIDHandler::getCurrent(), &handler);
    EXPECT_EQ(MessageHook::installed(), &WindowsHIDHandler::handleWindowMessage);
    EXPECT_EQ(std::string(handler.getDevice(3)->getName().getChars()), "Windows Generic Touch Device [B3N1ID4]");
    EXPECT_EQ(input.notices().activeRegistrations(), 1u);
}

TEST_F(InputWindowsHIDHandler, SeveralKeyboardsAndMiceComeFromRawInput)
{
    input.raw().addDevice(20, RawDeviceType::Keyboard, "kbd b");
    input.raw().addDevice(10, RawDeviceType::Keyboard, "kbd a");
    input.raw().addDevice(30, RawDeviceType::Mouse, "mouse", 5);
    settings.useRawInput = true;
    settings.useWindowsKeyboard = false;
    settings.typematicRepeatDelay = 0.5f;
    settings.typematicRate = 10.0f;
    WindowsHIDHandler handler(settings);
    ASSERT_TRUE(handler.isInitialized());
    EXPECT_EQ(deviceIds(handler), (std::vector<std::int32_t>{2001, 2000, 2002, 10001, 14004}));
    EXPECT_EQ(handler.getState() & 1, 1);
    EXPECT_EQ(handler.getState() & 8, 0);
    auto* keyboard = static_cast<RawKeyboard*>(handler.getDevice(0));
    EXPECT_FLOAT_EQ(keyboard->getRepeatDelay(), 0.5f);
    EXPECT_FLOAT_EQ(keyboard->getRepeatRate(), 10.0f);

    // Raw records reach the devices through the window hook.
    qz::platform::input::RawRecord record;
    record.device = 10;
    record.type = RawDeviceType::Keyboard;
    record.keyboard.makeCode = 30;
    Message message = test::plainMessage(MessageKind::RawInput);
    message.rawHandle = input.raw().pushRecord(record);
    EXPECT_EQ(send(message), 0);
    EXPECT_TRUE(handler.getDevice(0)->getButton(30).isPressed());
    EXPECT_FALSE(handler.getDevice(1)->getButton(30).isPressed());
    EXPECT_EQ(input.cursor().counter(), -1) << "raw input captures the mouse and hides the cursor";
}

TEST_F(InputWindowsHIDHandler, RawInputWithoutAMouseFallsBackToTheMessageDevices)
{
    input.raw().addDevice(10, RawDeviceType::Keyboard, "kbd");
    settings.useRawInput = true;
    settings.useWindowsKeyboard = false;
    WindowsHIDHandler handler(settings);
    EXPECT_EQ(handler.getState(), -1);
    EXPECT_EQ(handler.getRawInputManager(), nullptr);
    EXPECT_EQ(deviceIds(handler), (std::vector<std::int32_t>{15000, 15001, 10001, 14004}));
}

TEST_F(InputWindowsHIDHandler, TheStickServiceKeyboardTakesCharacterMessagesWhenChosen)
{
    settings.directInputKeyboardEnabled = true;
    WindowsHIDHandler handler(settings);
    ASSERT_GE(handler.getNumberOfDevices(), 1u);
    EXPECT_EQ(handler.getDevice(0)->getSubType(), 6);
    EXPECT_FALSE(handler.getMessageDeviceManager()->hasKeyboard());
    listener.clear();
    EXPECT_EQ(send(test::charMessage(u'x')), 0);
    ASSERT_EQ(listener.changes('C').size(), 1u);
    EXPECT_EQ(listener.changes('C')[0].device, handler.getDevice(0)->getId());
    EXPECT_EQ(listener.changes('C')[0].value, u'x');
}

TEST_F(InputWindowsHIDHandler, WithoutMiceNoMouseIsListedAndTheCursorShows)
{
    settings.miceEnabled = false;
    WindowsHIDHandler handler(settings);
    EXPECT_EQ(deviceIds(handler), (std::vector<std::int32_t>{15000, 10001, 14004}));
    EXPECT_EQ(handler.getState() & 32, 32);
    EXPECT_EQ(input.cursor().counter(), 0);
}

TEST_F(InputWindowsHIDHandler, WithoutTheStickServiceTheTouchDeviceTakesIdBaseFour)
{
    settings.useDirectInput = false;
    settings.useWindowsKeyboard = false;
    settings.useWindowsMouse = false;
    settings.useSteamOnscreenKeyboard = false;
    WindowsHIDHandler handler(settings);
    EXPECT_EQ(deviceIds(handler), (std::vector<std::int32_t>{14004}));

    settings.useWindowsMouse = true;
    WindowsHIDHandler stopped(settings);
    EXPECT_FALSE(stopped.isInitialized()) << "message devices need the stick service";
}

TEST_F(InputWindowsHIDHandler, DeviceArrivalAndRemovalMarkTheDevicesChanged)
{
    WindowsHIDHandler handler(settings);
    Message change = test::plainMessage(MessageKind::DeviceChange);
    change.deviceEvent = qz::platform::window::DeviceEvent::NodesChanged;
    EXPECT_EQ(send(change), 0);
    EXPECT_FALSE(handler.haveDevicesChanged());
    change.deviceEvent = qz::platform::window::DeviceEvent::Arrival;
    send(change);
    EXPECT_TRUE(handler.haveDevicesChanged());

    settings.ignoreWanderingPnPDevices = true;
    WindowsHIDHandler ignoring(settings);
    change.deviceEvent = qz::platform::window::DeviceEvent::RemoveComplete;
    send(change);
    EXPECT_FALSE(ignoring.haveDevicesChanged());
}

TEST_F(InputWindowsHIDHandler, MessagesGoToTheMessageDevicesFirst)
{
    WindowsHIDHandler handler(settings);
    EXPECT_EQ(send(test::keyMessage(MessageKind::KeyDown, 30)), 0);
    EXPECT_TRUE(handler.getDevice(0)->getButton(30).isPressed());
    EXPECT_EQ(send(test::keyMessage(MessageKind::SysKeyDown, 62)), -1);
    EXPECT_EQ(send(test::plainMessage(MessageKind::Close)), -1);
    Message setting = test::plainMessage(MessageKind::SettingChange);
    setting.settingText = "intl";
    EXPECT_EQ(send(setting), 0);
}

TEST_F(InputWindowsHIDHandler, LosingTheFocusSuspendsInputUnlessTheAppBringsItsOwnKeyboardAndMouse)
{
    WindowsHIDHandler handler(settings);
    EXPECT_FALSE(handler.suspendIfUnfocused());
    input.cursor().setForeground(nullptr);
    EXPECT_TRUE(handler.suspendIfUnfocused());
    EXPECT_TRUE(static_cast<BasicHID*>(handler.getDevice(0))->isResetRequested());

    settings.externalKeyboardAndMouse = true;
    WindowsHIDHandler external(settings);
    EXPECT_FALSE(external.suspendIfUnfocused());
    EXPECT_EQ(deviceIds(external), (std::vector<std::int32_t>{10001}));
}

TEST_F(InputWindowsHIDHandler, KeyNamesUseTheScanCodeOfTheKey)
{
    WindowsHIDHandler handler(settings);
    struct Case
    {
        std::int32_t key;
        const char* name;
    };
    for (const Case& c : {Case{69, "Num Lock"}, Case{197, "Pause"}, Case{156, "Num Enter"}, Case{157, "Right Ctrl"},
                          Case{30, "A"}, Case{256, ""}, Case{-1, ""}}) {
        EXPECT_EQ(std::string(handler.getKeyName(c.key).getChars()), c.name) << c.key;
    }
    input.layout().setName("00000407");
    EXPECT_EQ(std::string(handler.getKeyboardLayoutName().getChars()), "00000407 (German (Standard))");
}

TEST_F(InputWindowsHIDHandler, ReinitialisingReplacesTheDevicesAndEndingClearsTheHook)
{
    auto handler = std::make_unique<WindowsHIDHandler>(settings);
    WindowsMessageDeviceManager* messages = handler->getMessageDeviceManager();
    EXPECT_TRUE(handler->reinitialize());
    EXPECT_EQ(handler->getMessageDeviceManager(), messages);
    EXPECT_EQ(deviceIds(*handler), (std::vector<std::int32_t>{15000, 15001, 10001, 14004}));
    EXPECT_EQ(input.notices().activeRegistrations(), 1u);

    handler->updateDevices(0.1f);
    handler.reset();
    EXPECT_EQ(WindowsHIDHandler::getCurrent(), nullptr);
    EXPECT_EQ(MessageHook::installed(), nullptr);
    EXPECT_EQ(input.notices().activeRegistrations(), 0u);
    EXPECT_EQ(input.cursor().counter(), 0);
    EXPECT_EQ(send(test::keyMessage(MessageKind::KeyDown, 30)), -1);
}

TEST_F(InputWindowsHIDHandler, WithoutDeviceNoticesNoHookIsInstalled)
{
    input.notices().setFailRegister(true);
    WindowsHIDHandler handler(settings);
    EXPECT_TRUE(handler.isInitialized());
    EXPECT_EQ(MessageHook::installed(), nullptr);
}

} // namespace
} // namespace qz::sys::input::windows
