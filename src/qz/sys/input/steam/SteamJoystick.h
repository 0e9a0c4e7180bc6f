#pragma once

#include "qz/sys/input/BasicHID.h"

#include <cstdint>

namespace qz::sys::input::steam {

/// A controller slot (0 to 7) of the online service's controller interface: both pads as
/// axes, POV hats and pointers, the triggers, 21 buttons and four left-pad directions.
class SteamJoystick : public BasicHID
{
public:
    /// A map entry without an element.
    static constexpr std::int32_t NO_ELEMENT = 64000;
    static constexpr std::int32_t ID_BASE = 10000;
    /// The left-pad distance beyond which a direction button is pressed.
    static constexpr float DIRECTION_DISTANCE = 8191.75f;

    /// number is numberBase + controllerIndex; refreshes at once.
    SteamJoystick(IElementChangeListener* listener, std::int32_t controllerIndex, std::int32_t numberBase);

    std::int32_t getId() const override { return ID_BASE + number_; }
    std::int32_t getType() const override { return TYPE_JOYSTICK; }
    std::int32_t getSubType() const override { return SUBTYPE_STEAM_CONTROLLER; }
    /// The controller interface answers for the slot now.
    bool isConnected() const override;
    void update(float seconds) override;

    /// Rebuilds the elements when the slot answers; false (and no elements) otherwise.
    bool refresh();
    /// Forwards a haptic pulse (pad 0 left, 1 right) to the controller.
    void triggerHapticPulse(std::int32_t pad, std::uint16_t microseconds);

    std::int32_t getNumber() const { return number_; }
    std::int32_t getControllerIndex() const { return controllerIndex_; }
    bool wasConnected() const { return connected_; }
    bool getReportedConnected() const { return reportedConnected_; }

private:
    void readState();
    void updatePad(int pad, float x, float y);

    std::int32_t number_;
    std::int32_t controllerIndex_;
    bool connected_ = false;
    std::uint32_t lastPacketNumber_ = 0;
    float pads_[2][2] = {};
    float previousPads_[2][2] = {};
    std::int32_t axisMap_[6];
    std::int32_t buttonMap_[25];
    bool reportedConnected_ = false;
};

} // namespace qz::sys::input::steam
