#include "platform/input/InputSystem.h"

#include "platform/input/CursorApi.h"
#include "platform/input/DeviceNotices.h"
#include "platform/input/InputClock.h"
#include "platform/input/KeyboardLayout.h"
#include "platform/input/PadApi.h"
#include "platform/input/PnpQuery.h"
#include "platform/input/RawApi.h"
#include "platform/input/StickApi.h"
#include "platform/input/TouchApi.h"
#include "platform/sys/Environment.h"
#include "platform/sys/ServiceSlot.h"

#include <cstring>

namespace qz::platform::input {

namespace {

/// The program's system: Sdl unless QZ_INPUT says Scripted.
class ProgramInputSystem : public InputSystem
{
public:
    ProgramInputSystem() : InputSystem(std::move(*pick())) {}

private:
    static std::unique_ptr<InputSystem> pick()
    {
        const char* choice = qz::platform::sys::nonEmptyVariable(qz::platform::sys::processEnvironment(), "QZ_INPUT");
        if (choice != nullptr && std::strcmp(choice, "Scripted") == 0) {
            return InputSystem::createScripted();
        }
        return InputSystem::createSdl();
    }
};

qz::platform::sys::ServiceSlot<InputSystem, ProgramInputSystem> slot;

} // namespace

InputSystem::InputSystem(std::unique_ptr<StickApi> sticks, std::unique_ptr<PadApi> pads, std::unique_ptr<RawApi> raw,
                         std::unique_ptr<TouchApi> touch, std::unique_ptr<CursorApi> cursor,
                         std::unique_ptr<KeyboardLayout> layout, std::unique_ptr<DeviceNotices> notices,
                         std::unique_ptr<PnpQuery> pnp, std::unique_ptr<InputClock> clock)
    : sticks_(std::move(sticks)), pads_(std::move(pads)), raw_(std::move(raw)), touch_(std::move(touch)),
      cursor_(std::move(cursor)), layout_(std::move(layout)), notices_(std::move(notices)), pnp_(std::move(pnp)),
      clock_(std::move(clock))
{
}

InputSystem::InputSystem(InputSystem&& other) noexcept = default;

InputSystem::~InputSystem() = default;

std::unique_ptr<InputSystem> InputSystem::createScripted()
{
    return std::make_unique<InputSystem>(createScriptedStickApi(), createScriptedPadApi(), createScriptedRawApi(),
                                         createScriptedTouchApi(), createScriptedCursorApi(),
                                         createScriptedKeyboardLayout(), createScriptedDeviceNotices(),
                                         createScriptedPnpQuery(), createScriptedInputClock());
}

std::unique_ptr<InputSystem> InputSystem::createSdl()
{
    return std::make_unique<InputSystem>(createSdlStickApi(), createSdlPadApi(), createSdlRawApi(),
                                         createSdlTouchApi(), createSdlCursorApi(), createSdlKeyboardLayout(),
                                         createSdlDeviceNotices(), createSdlPnpQuery(), createSdlInputClock());
}

InputSystem& InputSystem::current()
{
    return slot.get();
}

void InputSystem::install(InputSystem* system)
{
    slot.install(system);
}

} // namespace qz::platform::input
