#include "platform/input/InputClock.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PadApi.h"
#include "platform/input/PnpQuery.h"
#include "platform/input/StickApi.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/input/sdl/SdlPnpQuery.h"
#include "qz/sys/input/windows/DirectInputManager.h"
#include "qz/sys/input/windows/XInputJoystick.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace qz::platform::input {
namespace {

/// An SDL input system on SDL's dummy video driver, installed for the test.
class InputSdl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        system = InputSystem::createSdl();
        InputSystem::install(system.get());
        // The first pump starts SDL's joystick parts, which virtual devices need.
        SdlInput::pump();
    }

    void TearDown() override
    {
        for (int device : attached) {
            SDL_JoystickDetachVirtual(device);
        }
        for (SDL_Joystick* joystick : opened) {
            SDL_JoystickClose(joystick);
        }
        SdlInput::pump();
        InputSystem::install(nullptr);
        system.reset();
    }

    /// Attaches a virtual device and returns it opened, so that tests can move it.
    SDL_Joystick* attach(SDL_JoystickType type, int axes, int buttons, int hats, std::uint16_t vendor,
                         std::uint16_t product)
    {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = "Virtual device";
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(device, 0) << SDL_GetError();
        attached.push_back(device);
        SDL_Joystick* joystick = SDL_JoystickOpen(device);
        EXPECT_NE(nullptr, joystick) << SDL_GetError();
        opened.push_back(joystick);
        return joystick;
    }

    void detach(std::size_t which)
    {
        SDL_JoystickClose(opened[which]);
        SDL_JoystickDetachVirtual(attached[which]);
        opened.erase(opened.begin() + static_cast<long>(which));
        attached.erase(attached.begin() + static_cast<long>(which));
    }

    std::unique_ptr<InputSystem> system;
    std::vector<int> attached;
    std::vector<SDL_Joystick*> opened;
};

TEST_F(InputSdl, StartsWithNothingAttachedAndReportsNoError)
{
    ASSERT_TRUE(SdlInput::pump());
    EXPECT_TRUE(system->sticks().enumerate().empty());
    PadState state;
    EXPECT_FALSE(system->pads().state(0, state));
    std::vector<std::string> ids = {"left over"};
    EXPECT_TRUE(system->pnp().deviceIds(ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_GE(system->clock().nowSeconds(), 0.0);
}

TEST_F(InputSdl, GameControllerBecomesAPadInTheFirstFreeSlot)
{
    SDL_Joystick* joystick =
        attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0, 0x045E, 0x028E);
    ASSERT_TRUE(SdlInput::pump());

    PadState state;
    ASSERT_TRUE(system->pads().state(0, state));
    EXPECT_FALSE(system->pads().state(1, state));
    std::vector<std::string> ids;
    ASSERT_TRUE(system->pnp().deviceIds(ids));
    EXPECT_EQ(std::vector<std::string>{"HID\\VID_045E&PID_028E&IG_00"}, ids);
    EXPECT_TRUE(PnpQuery::isPadProduct(0x028E045Eu, ids));
    // Controllers are pads, never sticks.
    EXPECT_TRUE(system->sticks().enumerate().empty());

    const std::uint32_t packet = state.packet;
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SdlInput::pump();
    ASSERT_TRUE(system->pads().state(0, state));
    EXPECT_EQ(32767, state.thumbLY);
    EXPECT_EQ(255, state.rightTrigger);
    EXPECT_EQ(PAD_A, state.buttons);
    EXPECT_GT(state.packet, packet);

    // The pad device over it is a standard pad.
    qz::sys::input::windows::XInputJoystick pad(nullptr, 0);
    EXPECT_EQ("XInput Gamepad (Xbox compatible) [A6B14P1ID0]", std::string(pad.getName().toStringView()));
    EXPECT_TRUE(system->pads().setMotors(0, 1000, 2000));
    SdlInput::pump();

    detach(0);
    SdlInput::pump();
    EXPECT_FALSE(system->pads().state(0, state));
    EXPECT_FALSE(pad.isConnected());
}

TEST_F(InputSdl, OtherJoysticksBecomeSticksWithBufferedEvents)
{
    SDL_Joystick* joystick = attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 3, 4, 1, 0x1234, 0x5678);
    ASSERT_TRUE(SdlInput::pump());

    const std::vector<StickDeviceInfo> list = system->sticks().enumerate();
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(0x56781234u, list[0].productWord());

    qz::sys::input::windows::DirectInputManager manager(nullptr, nullptr, 800, 600, false, false, false, false);
    ASSERT_EQ(1, manager.getNumberOfJoysticks());
    qz::sys::input::windows::DirectInputJoystick* stick = manager.getJoystick(0);
    EXPECT_EQ(3, stick->getNumberOfAxises());
    EXPECT_EQ(4, stick->getNumberOfButtons());
    EXPECT_EQ(1, stick->getNumberOfPOVHats());
    ASSERT_TRUE(stick->isConnected());

    SDL_JoystickSetVirtualButton(joystick, 2, 1);
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFT);
    SDL_JoystickSetVirtualAxis(joystick, 0, 32767);
    SdlInput::pump();
    stick->update(0.01f);
    EXPECT_TRUE(stick->getButton(2).isPressed());
    EXPECT_EQ(27000, stick->getPOVHat(0).getValue());
    EXPECT_FLOAT_EQ(1.0f, stick->getAxis(0).getNormalisedValue());

    detach(0);
    SdlInput::pump();
    EXPECT_FALSE(stick->isConnected());
}

TEST_F(InputSdl, SystemKeyboardAndMouseReadSdlEvents)
{
    const StickHandle keyboard = system->sticks().openSystemKeyboard();
    ASSERT_TRUE(system->sticks().setFormat(keyboard, StickFormat::Keyboard256));
    ASSERT_TRUE(system->sticks().acquire(keyboard));
    for (const SDL_Scancode code : {SDL_SCANCODE_A, SDL_SCANCODE_RCTRL, SDL_SCANCODE_UP}) {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = code;
        ASSERT_EQ(1, SDL_PushEvent(&event)) << SDL_GetError();
    }
    const StickHandle mouse = system->sticks().openSystemMouse();
    ASSERT_TRUE(system->sticks().setFormat(mouse, StickFormat::Mouse20));
    ASSERT_TRUE(system->sticks().acquire(mouse));
    SDL_Event wheel;
    SDL_zero(wheel);
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    ASSERT_EQ(1, SDL_PushEvent(&wheel));
    SdlInput::pump();

    std::uint8_t keys[256];
    ASSERT_EQ(StickResult::Ok, system->sticks().state(keyboard, keys, sizeof(keys)));
    EXPECT_EQ(0x80, keys[30]);
    EXPECT_EQ(0x80, keys[157]);
    EXPECT_EQ(0x80, keys[200]);
    EXPECT_EQ(0, keys[31]);
    MouseState20 state{};
    ASSERT_EQ(StickResult::Ok, system->sticks().state(mouse, &state, sizeof(state)));
    EXPECT_EQ(240, state.z);
    // Movement and wheel are taken by the read.
    ASSERT_EQ(StickResult::Ok, system->sticks().state(mouse, &state, sizeof(state)));
    EXPECT_EQ(0, state.z);
}

TEST_F(InputSdl, PumpOffTheMainThreadReadsNothing)
{
    ASSERT_TRUE(SdlInput::pump());
    bool result = false;
    std::thread worker([&result] { result = SdlInput::pump(); });
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_EQ("HID\\VID_0001&PID_00AB&IG_00", SdlPnpQuery::padDeviceId(1, 0xAB));
}

} // namespace
} // namespace qz::platform::input
