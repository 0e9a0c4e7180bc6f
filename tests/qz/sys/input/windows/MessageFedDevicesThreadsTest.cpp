#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/windows/RawInputManager.h"
#include "qz/sys/input/windows/ScriptedWindowsInput.h"
#include "qz/sys/input/windows/WindowsHIDHandler.h"
#include "qz/sys/input/windows/WindowsMessageDeviceManager.h"
#include "platform/window/MessageHook.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace qz::sys::input::windows {
namespace {

using qz::platform::input::RawDeviceType;
using qz::platform::input::RawRecord;
using qz::platform::window::MessageKind;

// The message-fed devices change elements on the thread that pumps the window's messages
// and in their update on the input task's thread; each holds its own lock for a whole
// message and a whole update, so the one listener hears from both threads and no update
// sees half a message. Run under the thread sanitizer this shows the locking is complete.
TEST(InputMessageFedDevicesThreads, ElementChangesReachTheListenerFromBothThreads)
{
    test::ScriptedWindowsInput input;
    test::RecordingElementListener listener;
    input.raw().addDevice(1, RawDeviceType::Keyboard, "kbd");
    input.raw().addDevice(2, RawDeviceType::Mouse, "mouse", 3);
    RawInputManager raw(input.window(), &listener, 1280.0f, 720.0f, false);
    WindowsMessageDeviceManager messages(input.window(), &listener, 1280.0f, 720.0f, false, true, false);
    ASSERT_TRUE(messages.prepareTouch());
    messages.createSystemKeyboard();
    messages.createSystemMouse();
    messages.createTouchDevice(4, false);
    messages.getKeyboard()->setCharacterInputEnabled(true);
    raw.getKeyboard(0)->setCharacterInputEnabled(true);

    std::vector<IHumanInputDevice*> devices = {raw.getKeyboard(0), raw.getMouse(0), messages.getKeyboard(),
                                               messages.getMouse(), messages.getTouchDevice()};
    std::atomic<bool> done{false};
    std::thread inputTask([&] {
        for (int i = 0; !done.load() || i < 50; ++i) {
            for (IHumanInputDevice* device : devices) {
                if (i % 16 == 0) {
                    device->requestReset();
                }
                device->update(0.02f);
            }
        }
    });

    const std::thread::id mainThread = std::this_thread::get_id();
    for (int i = 0; i < 300; ++i) {
        const bool down = i % 2 == 0;
        messages.handleMessage(test::keyMessage(down ? MessageKind::KeyDown : MessageKind::KeyUp, 59));
        messages.handleMessage(test::charMessage(u'a' + static_cast<char16_t>(i % 26)));
        messages.handleMessage(test::mouseMove(i, 720 - i, down ? qz::platform::window::HeldButtons::Left : 0));

        qz::platform::input::TouchPoint point;
        point.id = 1;
        point.x = 100 * i;
        point.y = 100 * i;
        point.flags = down ? qz::platform::input::TouchFlags::Down : qz::platform::input::TouchFlags::Up;
        qz::platform::window::Message touch = test::plainMessage(MessageKind::Touch);
        touch.touchCount = 1;
        touch.touchBatch = input.touch().pushBatch({point});
        messages.handleMessage(touch);

        RawRecord key;
        key.device = 1;
        key.type = RawDeviceType::Keyboard;
        key.keyboard.makeCode = 30;
        key.keyboard.message = down ? MessageKind::KeyDown : MessageKind::KeyUp;
        raw.handleRawInput(input.raw().pushRecord(key));
        RawRecord move;
        move.device = 2;
        move.type = RawDeviceType::Mouse;
        move.mouse.x = i;
        move.mouse.y = -i;
        move.mouse.buttonFlags = down ? qz::platform::input::RawButtonFlags::pressed(0)
                                      : qz::platform::input::RawButtonFlags::released(0);
        raw.handleRawInput(input.raw().pushRecord(move));
    }
    done.store(true);
    inputTask.join();

    bool fromMain = false;
    bool fromInputTask = false;
    for (const test::ElementChange& change : listener.changes()) {
        (change.thread == mainThread ? fromMain : fromInputTask) = true;
    }
    EXPECT_TRUE(fromMain);
    EXPECT_TRUE(fromInputTask);
}

// The same through the handler: messages come in by the window hook while the input task
// updates the handler's device list.
TEST(InputMessageFedDevicesThreads, TheHandlersHookAndUpdateRunSideBySide)
{
    test::ScriptedWindowsInput input;
    test::RecordingElementListener listener;
    HIDHandlerSettings settings;
    settings.listener = &listener;
    settings.screenWidth = 1280.0f;
    settings.screenHeight = 720.0f;
    settings.window = input.window();
    WindowsHIDHandler handler(settings);
    ASSERT_TRUE(handler.isInitialized());

    std::atomic<bool> done{false};
    std::thread inputTask([&] {
        for (int i = 0; !done.load() || i < 50; ++i) {
            if (i % 16 == 0) {
                handler.suspendIfUnfocused();
                for (std::uint32_t d = 0; d < handler.getNumberOfDevices(); ++d) {
                    handler.getDevice(d)->requestReset();
                }
            }
            handler.updateDevices(0.02f);
        }
    });
    const std::thread::id mainThread = std::this_thread::get_id();
    for (int i = 0; i < 300; ++i) {
        const bool down = i % 2 == 0;
        qz::platform::window::MessageHook::call(
            input.window(), test::keyMessage(down ? MessageKind::KeyDown : MessageKind::KeyUp, 30));
        qz::platform::window::MessageHook::call(input.window(), test::mouseMove(i, i));
        qz::platform::window::MessageHook::call(
            input.window(), test::mouseButton(qz::platform::window::MouseButton::Left, down));
    }
    done.store(true);
    inputTask.join();

    bool fromMain = false;
    bool fromInputTask = false;
    for (const test::ElementChange& change : listener.changes()) {
        (change.thread == mainThread ? fromMain : fromInputTask) = true;
    }
    EXPECT_TRUE(fromMain);
    EXPECT_TRUE(fromInputTask);
}

} // namespace
} // namespace qz::sys::input::windows
