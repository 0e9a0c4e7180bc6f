#pragma once

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputClock.h"
#include "platform/input/ScriptedPadApi.h"
#include "platform/input/ScriptedPnpQuery.h"
#include "platform/input/ScriptedStickApi.h"

#include <memory>

namespace qz::sys::input::test {

/// Installs a scripted input system for the life of the object, so that the devices made
/// meanwhile read the scripted services.
class ScriptedInput
{
public:
    ScriptedInput() : system_(qz::platform::input::InputSystem::createScripted())
    {
        qz::platform::input::InputSystem::install(system_.get());
    }
    ~ScriptedInput() { qz::platform::input::InputSystem::install(nullptr); }

    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    qz::platform::input::InputSystem& system() { return *system_; }
    qz::platform::input::ScriptedPadApi& pads()
    {
        return static_cast<qz::platform::input::ScriptedPadApi&>(system_->pads());
    }
    qz::platform::input::ScriptedStickApi& sticks()
    {
        return static_cast<qz::platform::input::ScriptedStickApi&>(system_->sticks());
    }
    qz::platform::input::ScriptedPnpQuery& pnp()
    {
        return static_cast<qz::platform::input::ScriptedPnpQuery&>(system_->pnp());
    }
    qz::platform::input::ScriptedInputClock& clock()
    {
        return static_cast<qz::platform::input::ScriptedInputClock&>(system_->clock());
    }

private:
    std::unique_ptr<qz::platform::input::InputSystem> system_;
};

} // namespace qz::sys::input::test
