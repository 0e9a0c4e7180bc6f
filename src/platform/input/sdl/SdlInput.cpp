#include "platform/input/sdl/SdlInput.h"

#include "platform/input/InputSystem.h"
#include "platform/input/sdl/SdlCursorApi.h"
#include "platform/input/sdl/SdlDeviceNotices.h"
#include "platform/input/sdl/SdlPadApi.h"
#include "platform/input/sdl/SdlPnpQuery.h"
#include "platform/input/sdl/SdlRawApi.h"
#include "platform/input/sdl/SdlStickApi.h"
#include "platform/input/sdl/SdlTouchApi.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace qz::platform::input {

namespace {

std::atomic<bool> mainThreadKnown{false};
std::thread::id mainThread;
std::atomic<bool> offThreadLogged{false};

bool claim()
{
    bool expected = false;
    if (!mainThreadKnown.load(std::memory_order_acquire)) {
        static std::atomic<bool> claiming{false};
        if (claiming.compare_exchange_strong(expected, true)) {
            mainThread = std::this_thread::get_id();
            mainThreadKnown.store(true, std::memory_order_release);
        } else {
            while (!mainThreadKnown.load(std::memory_order_acquire)) {
                std::this_thread::yield();
            }
        }
    }
    return std::this_thread::get_id() == mainThread;
}

} // namespace

bool SdlInput::claimMainThread()
{
    return claim();
}

void SdlInput::dispatch(InputSystem& system, const void* sdlEvent)
{
    if (auto* pads = dynamic_cast<SdlPadApi*>(&system.pads())) {
        pads->onSdlEvent(sdlEvent);
    }
    if (auto* sticks = dynamic_cast<SdlStickApi*>(&system.sticks())) {
        sticks->onSdlEvent(sdlEvent);
    }
    if (auto* raw = dynamic_cast<SdlRawApi*>(&system.raw())) {
        raw->onSdlEvent(sdlEvent);
    }
    if (auto* touch = dynamic_cast<SdlTouchApi*>(&system.touch())) {
        touch->onSdlEvent(sdlEvent);
    }
    if (auto* cursor = dynamic_cast<SdlCursorApi*>(&system.cursor())) {
        cursor->onSdlEvent(sdlEvent);
    }
    if (auto* notices = dynamic_cast<SdlDeviceNotices*>(&system.notices())) {
        notices->onSdlEvent(sdlEvent);
    }
}

void SdlInput::refresh(InputSystem& system)
{
    if (auto* pads = dynamic_cast<SdlPadApi*>(&system.pads())) {
        pads->onSdlPump();
    }
    if (auto* sticks = dynamic_cast<SdlStickApi*>(&system.sticks())) {
        sticks->onSdlPump();
    }
    if (auto* pnp = dynamic_cast<SdlPnpQuery*>(&system.pnp())) {
        pnp->onSdlPump();
    }
    if (auto* raw = dynamic_cast<SdlRawApi*>(&system.raw())) {
        raw->onSdlPump();
    }
    if (auto* cursor = dynamic_cast<SdlCursorApi*>(&system.cursor())) {
        cursor->onSdlPump();
    }
    if (auto* touch = dynamic_cast<SdlTouchApi*>(&system.touch())) {
        touch->onSdlPump();
    }
}

bool SdlInput::pump()
{
    if (!claim()) {
        if (!offThreadLogged.exchange(true)) {
            std::fprintf(stderr, "qz::platform::input::SdlInput::pump - called off the main thread; SDL is not read\n");
        }
        return true;
    }
    InputSystem& system = InputSystem::current();
    if (dynamic_cast<SdlPadApi*>(&system.pads()) == nullptr) {
        return false;
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        dispatch(system, &event);
    }
    refresh(system);
    return true;
}

} // namespace qz::platform::input
