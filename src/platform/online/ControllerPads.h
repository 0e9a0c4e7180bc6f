#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qz::platform::online {

/// One read of a controller of the online service.
struct ControllerPadState
{
    std::uint32_t packet = 0;
    /// Bit b is the button of element 27100 + b (bits 0 and 1 are the right and left trigger).
    std::uint64_t buttons = 0;
    std::int16_t leftPadX = 0;
    std::int16_t leftPadY = 0;
    std::int16_t rightPadX = 0;
    std::int16_t rightPadY = 0;
};

/// The online service's controllers, slots 0 to 7. Serves the Steam controller devices.
class ControllerPads
{
public:
    static constexpr int MAX_CONTROLLERS = 8;

    virtual ~ControllerPads() = default;

    /// Starts the controller interface with the path of its settings file; false when refused.
    virtual bool init(const std::string& settingsPath) = 0;
    virtual void shutdown() = 0;
    /// The slot's state, or none when no controller answers there.
    virtual std::optional<ControllerPadState> state(int index) = 0;
    /// pad 0 left, 1 right; duration in microseconds.
    virtual void hapticPulse(int index, int pad, std::uint16_t microseconds) = 0;
};

} // namespace qz::platform::online
