#pragma once

#include "platform/input/PadApi.h"
#include "platform/input/ScriptedCallLog.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace qz::platform::input {

/// Pads that tests plug in, move and unplug. Every call is logged ("PadApi::setMotors - 0
/// 32767 0"); the packet number rises with every scripted state change.
class ScriptedPadApi : public PadApi
{
public:
    bool state(int user, PadState& state) override;
    bool setMotors(int user, std::uint16_t left, std::uint16_t right) override;
    bool caps(int user, PadCaps& caps) override;
    bool battery(int user, PadBattery& battery) override;

    /// Plugs a pad with these capabilities into the slot; its state starts at rest.
    void connect(int user, const PadCaps& caps);
    void disconnect(int user);
    /// The pad's new state; a new packet number unless samePacket is set.
    void setState(int user, const PadState& state, bool samePacket = false);
    void setBattery(int user, const PadBattery& battery);
    /// Battery reads of the slot fail (as a pad without battery information does).
    void failBattery(int user, bool fail);
    /// Capability reads of the slot fail while the state reads still work.
    void failCaps(int user, bool fail);

    /// The motor speeds last sent to the slot.
    std::uint16_t leftMotor(int user) const;
    std::uint16_t rightMotor(int user) const;
    /// Number of setMotors calls for the slot.
    int motorCalls(int user) const;

    ScriptedCallLog& log() { return log_; }

    /// The standard pad: both sticks, both triggers, all 14 buttons.
    static PadCaps standardCaps();

private:
    struct Slot
    {
        bool connected = false;
        bool failCaps = false;
        bool failBattery = false;
        PadCaps caps;
        PadState state;
        PadBattery battery{1, 3};
        std::uint16_t left = 0;
        std::uint16_t right = 0;
        int motorCalls = 0;
    };

    Slot* slot(int user);
    const Slot* slot(int user) const;

    mutable std::mutex mutex_;
    std::array<Slot, MAX_USERS> slots_;
    ScriptedCallLog log_;
};

} // namespace qz::platform::input
