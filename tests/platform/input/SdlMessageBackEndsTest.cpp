#include "platform/input/CursorApi.h"
#include "platform/input/DeviceNotices.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardLayout.h"
#include "platform/input/RawApi.h"
#include "platform/input/TouchApi.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/window/Message.h"
#include "platform/window/MessageHook.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace qz::platform::input {
namespace {

using window::Message;
using window::MessageKind;

/// What the window hook saw: each message, with the raw record or touch contact it named
/// read at once (as the engine's hook does).
struct HookLog
{
    std::vector<Message> messages;
    std::vector<RawRecord> records;
    std::vector<TouchPoint> contacts;
};

HookLog* g_log = nullptr;

int recordingHook(void* /*window*/, const Message& message)
{
    g_log->messages.push_back(message);
    InputSystem& system = InputSystem::current();
    if (message.kind == MessageKind::RawInput) {
        RawRecord record;
        if (system.raw().read(message.rawHandle, record)) {
            g_log->records.push_back(record);
        }
    } else if (message.kind == MessageKind::Touch) {
        std::vector<TouchPoint> points(message.touchCount);
        if (system.touch().points(message.touchBatch, points)) {
            g_log->contacts.insert(g_log->contacts.end(), points.begin(), points.end());
        }
    }
    return 0;
}

/// The SDL input system on SDL's dummy video driver, with a hidden window and a recording
/// window hook.
class InputSdlMessageBackEnds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 40, 30, 200, 100, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        system = InputSystem::createSdl();
        InputSystem::install(system.get());
        g_log = &log;
        window::MessageHook::install(&recordingHook);
        SdlInput::pump();
        log = HookLog();
    }

    void TearDown() override
    {
        window::MessageHook::install(nullptr);
        g_log = nullptr;
        InputSystem::install(nullptr);
        system.reset();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void pushKey(SDL_Scancode scancode, bool down = true)
    {
        SDL_Event event;
        SDL_zero(event);
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = SDL_GetWindowID(window);
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<InputSystem> system;
    SDL_Window* window = nullptr;
    HookLog log;
};

TEST_F(InputSdlMessageBackEnds, KeysBecomeSetOneRawRecordsWhileRegistered)
{
    pushKey(SDL_SCANCODE_A);
    SdlInput::pump();
    EXPECT_TRUE(log.messages.empty()) << "nothing is sent before the keyboard is registered";

    ASSERT_TRUE(system->raw().registerUsage(RawUsage::Keyboard, RawRegisterFlags::None, window));
    struct Case
    {
        SDL_Scancode key;
        std::uint16_t make;
        std::uint16_t flags;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, 30, 0},
        {SDL_SCANCODE_RCTRL, 29, RawKeyFlags::E0},
        {SDL_SCANCODE_UP, 72, RawKeyFlags::E0},
        {SDL_SCANCODE_KP_ENTER, 28, RawKeyFlags::E0},
    };
    for (const Case& c : cases) {
        pushKey(c.key);
    }
    pushKey(SDL_SCANCODE_PAUSE);
    pushKey(SDL_SCANCODE_A, false);
    SdlInput::pump();

    ASSERT_EQ(log.records.size(), 7u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.records[i].device, 1u);
        EXPECT_EQ(log.records[i].type, RawDeviceType::Keyboard);
        EXPECT_EQ(log.records[i].keyboard.makeCode, cases[i].make) << i;
        EXPECT_EQ(log.records[i].keyboard.flags, cases[i].flags) << i;
        EXPECT_EQ(log.records[i].keyboard.message, MessageKind::KeyDown);
    }
    // Pause: the E1 prefix record, then Num Lock's code.
    EXPECT_EQ(log.records[4].keyboard.flags, RawKeyFlags::E1);
    EXPECT_EQ(log.records[5].keyboard.makeCode, 69);
    EXPECT_EQ(log.records[6].keyboard.message, MessageKind::KeyUp);
    EXPECT_EQ(log.records[6].keyboard.flags, RawKeyFlags::Break);

    // A record is read once.
    RawRecord again;
    EXPECT_FALSE(system->raw().read(log.messages[0].rawHandle, again));
}

TEST_F(InputSdlMessageBackEnds, MouseMotionButtonsAndWheelBecomeRawRecords)
{
    ASSERT_TRUE(system->raw().registerUsage(RawUsage::Mouse, RawRegisterFlags::None, window));
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window);
    event.motion.xrel = 5;
    event.motion.yrel = -3;
    SDL_PushEvent(&event);
    SDL_zero(event);
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&event);
    SDL_zero(event);
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = SDL_GetWindowID(window);
    event.wheel.y = 1;
    SDL_PushEvent(&event);
    SdlInput::pump();

    ASSERT_EQ(log.records.size(), 3u);
    EXPECT_EQ(log.records[0].device, 2u);
    EXPECT_EQ(log.records[0].mouse.x, 5);
    EXPECT_EQ(log.records[0].mouse.y, -3);
    EXPECT_EQ(log.records[1].mouse.buttonFlags, RawButtonFlags::pressed(1));
    EXPECT_EQ(log.records[2].mouse.buttonFlags, RawButtonFlags::Wheel);
    EXPECT_EQ(static_cast<std::int16_t>(log.records[2].mouse.buttonData), 120);

    RawDeviceEntry list[2];
    EXPECT_EQ(system->raw().deviceCount(), 2);
    EXPECT_EQ(system->raw().listDevices(list), 2);
    RawDeviceInfo info;
    ASSERT_TRUE(system->raw().info(list[1].handle, info));
    EXPECT_EQ(info.type, RawDeviceType::Mouse);
    EXPECT_EQ(info.mouseButtons, 5);
}

TEST_F(InputSdlMessageBackEnds, FingersBecomeTouchBatchesInScreenHundredthsOfAPixel)
{
    EXPECT_TRUE(system->touch().available());
    EXPECT_FALSE(system->touch().slateMode().has_value());
    ASSERT_TRUE(system->touch().registerWindow(window));
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(window, &left, &top);

    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_FINGERDOWN;
    event.tfinger.windowID = SDL_GetWindowID(window);
    event.tfinger.fingerId = 7;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    SDL_PushEvent(&event);
    event.type = SDL_FINGERUP;
    SDL_PushEvent(&event);
    SdlInput::pump();

    ASSERT_EQ(log.contacts.size(), 2u);
    EXPECT_EQ(log.contacts[0].id, 7u);
    EXPECT_EQ(log.contacts[0].x, (left + 100) * 100);
    EXPECT_EQ(log.contacts[0].y, (top + 25) * 100);
    EXPECT_EQ(log.contacts[0].flags, TouchFlags::Down | TouchFlags::Primary);
    EXPECT_EQ(log.contacts[1].flags, TouchFlags::Up | TouchFlags::Primary);
    TouchPoint stale;
    EXPECT_FALSE(system->touch().points(log.messages[0].touchBatch, {&stale, 1})) << "batches are closed";
}

TEST_F(InputSdlMessageBackEnds, TheCursorCounterAndTheUsLayout)
{
    EXPECT_EQ(system->cursor().show(false), -1);
    EXPECT_EQ(system->cursor().info()->flags, CursorFlags::Hidden);
    SdlInput::pump();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(system->cursor().show(true), 0);
    SdlInput::pump();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    KeyboardLayout& layout = system->layout();
    EXPECT_EQ(layout.name(), "00000409");
    EXPECT_EQ(layout.scanToVirtualKey(30), 0x41u);
    std::uint8_t state[256] = {};
    EXPECT_EQ(layout.toUnicode(0x41, 30, state).units[0], u'a');
    state[KeyboardLayout::ShiftEntry] = 0x80;
    EXPECT_EQ(layout.toUnicode(0x32, 3, state).units[0], u'@');
    EXPECT_EQ(layout.keyName(0x1D, true), "Right Ctrl");
}

TEST_F(InputSdlMessageBackEnds, JoystickArrivalAndRemovalReachRegisteredWindows)
{
    const NoticeHandle handle = system->notices().registerWindow(window);
    ASSERT_NE(handle, 0u);
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = 2;
    desc.nbuttons = 2;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    SdlInput::pump();
    SDL_JoystickDetachVirtual(device);
    SdlInput::pump();

    std::vector<std::uint32_t> events;
    for (const Message& message : log.messages) {
        if (message.kind == MessageKind::DeviceChange) {
            events.push_back(message.deviceEvent);
        }
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), window::DeviceEvent::Arrival);
    EXPECT_EQ(events.back(), window::DeviceEvent::RemoveComplete);
    EXPECT_TRUE(system->notices().unregister(handle));
    EXPECT_FALSE(system->notices().unregister(handle));
}

} // namespace
} // namespace qz::platform::input
