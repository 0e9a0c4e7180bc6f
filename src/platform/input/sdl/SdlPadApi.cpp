#include "platform/input/sdl/SdlPadApi.h"

#include <SDL.h>

namespace qz::platform::input {

std::unique_ptr<PadApi> createSdlPadApi()
{
    return std::make_unique<SdlPadApi>();
}

namespace {

struct ButtonBit
{
    SDL_GameControllerButton button;
    std::uint16_t bit;
};

const ButtonBit BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, PAD_START},
    {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PAD_LEFT_THUMB},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PAD_RIGHT_THUMB},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_A, PAD_A},
    {SDL_CONTROLLER_BUTTON_B, PAD_B},
    {SDL_CONTROLLER_BUTTON_X, PAD_X},
    {SDL_CONTROLLER_BUTTON_Y, PAD_Y},
};

/// SDL's stick Y grows downwards, the pad's upwards.
std::int16_t negated(std::int16_t value)
{
    return value == -32768 ? static_cast<std::int16_t>(32767) : static_cast<std::int16_t>(-value);
}

std::uint8_t triggerByte(std::int16_t value)
{
    return value <= 0 ? 0 : static_cast<std::uint8_t>(static_cast<std::int32_t>(value) * 255 / 32767);
}

bool sameValues(const PadState& a, const PadState& b)
{
    return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger &&
           a.thumbLX == b.thumbLX && a.thumbLY == b.thumbLY && a.thumbRX == b.thumbRX && a.thumbRY == b.thumbRY;
}

} // namespace

SdlPadApi::~SdlPadApi()
{
    for (Slot& slot : slots_) {
        if (slot.controller != nullptr) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(slot.controller));
        }
    }
}

bool SdlPadApi::state(int user, PadState& state)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (user < 0 || user >= MAX_USERS || slots_[static_cast<std::size_t>(user)].controller == nullptr) {
        return false;
    }
    state = slots_[static_cast<std::size_t>(user)].state;
    return true;
}

bool SdlPadApi::setMotors(int user, std::uint16_t left, std::uint16_t right)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (user < 0 || user >= MAX_USERS || slots_[static_cast<std::size_t>(user)].controller == nullptr) {
        return false;
    }
    Slot& slot = slots_[static_cast<std::size_t>(user)];
    if ((slot.left != 0 || slot.right != 0) && left == 0 && right == 0) {
        slot.stopPending = true;
    }
    slot.left = left;
    slot.right = right;
    return true;
}

bool SdlPadApi::caps(int user, PadCaps& caps)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (user < 0 || user >= MAX_USERS || slots_[static_cast<std::size_t>(user)].controller == nullptr) {
        return false;
    }
    caps = slots_[static_cast<std::size_t>(user)].caps;
    return true;
}

bool SdlPadApi::battery(int user, PadBattery& battery)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (user < 0 || user >= MAX_USERS) {
        return false;
    }
    const Slot& slot = slots_[static_cast<std::size_t>(user)];
    if (slot.controller == nullptr || !slot.batteryKnown) {
        return false;
    }
    battery = slot.battery;
    return true;
}

void SdlPadApi::open(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    std::lock_guard<std::mutex> lock(mutex_);
    Slot* free = nullptr;
    for (Slot& slot : slots_) {
        if (slot.controller != nullptr && slot.instance == instance) {
            return;
        }
        if (slot.controller == nullptr && free == nullptr) {
            free = &slot;
        }
    }
    if (free == nullptr) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const std::uint32_t packet = free->state.packet;
    *free = Slot();
    free->controller = controller;
    free->instance = instance;
    free->state.packet = packet + 1u;
    free->caps.subType = 1;
    for (const ButtonBit& b : BUTTONS) {
        if (SDL_GameControllerHasButton(controller, b.button)) {
            free->caps.buttons |= b.bit;
        }
    }
    // Any value other than 0 says the pad has the axis.
    auto has = [controller](SDL_GameControllerAxis axis) { return SDL_GameControllerHasAxis(controller, axis); };
    free->caps.thumbLX = has(SDL_CONTROLLER_AXIS_LEFTX) ? -64 : 0;
    free->caps.thumbLY = has(SDL_CONTROLLER_AXIS_LEFTY) ? -64 : 0;
    free->caps.thumbRX = has(SDL_CONTROLLER_AXIS_RIGHTX) ? -64 : 0;
    free->caps.thumbRY = has(SDL_CONTROLLER_AXIS_RIGHTY) ? -64 : 0;
    free->caps.leftTrigger = has(SDL_CONTROLLER_AXIS_TRIGGERLEFT) ? 0xFF : 0;
    free->caps.rightTrigger = has(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) ? 0xFF : 0;
}

void SdlPadApi::close(std::int32_t instance)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Slot& slot : slots_) {
        if (slot.controller != nullptr && slot.instance == instance) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(slot.controller));
            const std::uint32_t packet = slot.state.packet;
            slot = Slot();
            slot.state.packet = packet;
        }
    }
}

void SdlPadApi::onSdlEvent(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        close(event.cdevice.which);
    }
}

void SdlPadApi::onSdlPump()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Slot& slot : slots_) {
        auto* controller = static_cast<SDL_GameController*>(slot.controller);
        if (controller == nullptr) {
            continue;
        }
        PadState next = slot.state;
        next.buttons = 0;
        for (const ButtonBit& b : BUTTONS) {
            if (SDL_GameControllerGetButton(controller, b.button) != 0) {
                next.buttons |= b.bit;
            }
        }
        next.thumbLX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        next.thumbLY = negated(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
        next.thumbRX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
        next.thumbRY = negated(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
        next.leftTrigger = triggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        next.rightTrigger = triggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        if (!sameValues(next, slot.state)) {
            next.packet = slot.state.packet + 1u;
            slot.state = next;
        }

        const SDL_JoystickPowerLevel power = SDL_JoystickCurrentPowerLevel(SDL_GameControllerGetJoystick(controller));
        slot.batteryKnown = true;
        switch (power) {
        case SDL_JOYSTICK_POWER_WIRED:
            slot.battery = PadBattery{1, 3};
            break;
        case SDL_JOYSTICK_POWER_EMPTY:
            slot.battery = PadBattery{2, 0};
            break;
        case SDL_JOYSTICK_POWER_LOW:
            slot.battery = PadBattery{2, 1};
            break;
        case SDL_JOYSTICK_POWER_MEDIUM:
            slot.battery = PadBattery{2, 2};
            break;
        case SDL_JOYSTICK_POWER_FULL:
        case SDL_JOYSTICK_POWER_MAX:
            slot.battery = PadBattery{2, 3};
            break;
        default:
            slot.batteryKnown = false;
            break;
        }

        if (slot.left != 0 || slot.right != 0) {
            SDL_GameControllerRumble(controller, slot.left, slot.right, RUMBLE_MS);
        } else if (slot.stopPending) {
            SDL_GameControllerRumble(controller, 0, 0, 0);
            slot.stopPending = false;
        }
    }
}

} // namespace qz::platform::input
