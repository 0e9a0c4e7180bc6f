#include "platform/input/ScriptedPadApi.h"

namespace qz::platform::input {

std::unique_ptr<PadApi> createScriptedPadApi()
{
    return std::make_unique<ScriptedPadApi>();
}

PadCaps ScriptedPadApi::standardCaps()
{
    PadCaps caps;
    caps.subType = 1;
    caps.buttons = 0xF3FF;
    caps.leftTrigger = 0xFF;
    caps.rightTrigger = 0xFF;
    caps.thumbLX = -64;
    caps.thumbLY = -64;
    caps.thumbRX = -64;
    caps.thumbRY = -64;
    return caps;
}

ScriptedPadApi::Slot* ScriptedPadApi::slot(int user)
{
    return user >= 0 && user < MAX_USERS ? &slots_[static_cast<std::size_t>(user)] : nullptr;
}

const ScriptedPadApi::Slot* ScriptedPadApi::slot(int user) const
{
    return user >= 0 && user < MAX_USERS ? &slots_[static_cast<std::size_t>(user)] : nullptr;
}

bool ScriptedPadApi::state(int user, PadState& state)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("PadApi::state - " + std::to_string(user));
    const Slot* s = slot(user);
    if (s == nullptr || !s->connected) {
        return false;
    }
    state = s->state;
    return true;
}

bool ScriptedPadApi::setMotors(int user, std::uint16_t left, std::uint16_t right)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("PadApi::setMotors - " + std::to_string(user) + " " + std::to_string(left) + " " +
             std::to_string(right));
    Slot* s = slot(user);
    if (s == nullptr) {
        return false;
    }
    ++s->motorCalls;
    if (!s->connected) {
        return false;
    }
    s->left = left;
    s->right = right;
    return true;
}

bool ScriptedPadApi::caps(int user, PadCaps& caps)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("PadApi::caps - " + std::to_string(user));
    const Slot* s = slot(user);
    if (s == nullptr || !s->connected || s->failCaps) {
        return false;
    }
    caps = s->caps;
    return true;
}

bool ScriptedPadApi::battery(int user, PadBattery& battery)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("PadApi::battery - " + std::to_string(user));
    const Slot* s = slot(user);
    if (s == nullptr || !s->connected || s->failBattery) {
        return false;
    }
    battery = s->battery;
    return true;
}

void ScriptedPadApi::connect(int user, const PadCaps& caps)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Slot* s = slot(user)) {
        const std::uint32_t packet = s->state.packet;
        *s = Slot();
        s->connected = true;
        s->caps = caps;
        s->state.packet = packet + 1u;
    }
}

void ScriptedPadApi::disconnect(int user)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Slot* s = slot(user)) {
        s->connected = false;
    }
}

void ScriptedPadApi::setState(int user, const PadState& state, bool samePacket)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Slot* s = slot(user)) {
        const std::uint32_t packet = s->state.packet;
        s->state = state;
        s->state.packet = samePacket ? packet : packet + 1u;
    }
}

void ScriptedPadApi::setBattery(int user, const PadBattery& battery)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Slot* s = slot(user)) {
        s->battery = battery;
    }
}

void ScriptedPadApi::failBattery(int user, bool fail)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Slot* s = slot(user)) {
        s->failBattery = fail;
    }
}

void ScriptedPadApi::failCaps(int user, bool fail)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Slot* s = slot(user)) {
        s->failCaps = fail;
    }
}

std::uint16_t ScriptedPadApi::leftMotor(int user) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Slot* s = slot(user);
    return s != nullptr ? s->left : 0;
}

std::uint16_t ScriptedPadApi::rightMotor(int user) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Slot* s = slot(user);
    return s != nullptr ? s->right : 0;
}

int ScriptedPadApi::motorCalls(int user) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Slot* s = slot(user);
    return s != nullptr ? s->motorCalls : 0;
}

} // namespace qz::platform::input
