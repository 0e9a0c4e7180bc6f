#pragma once

#include <cstdint>
#include <memory>

namespace qz::platform::input {

/// Button word bits of a pad.
enum PadButton : std::uint16_t
{
    PAD_DPAD_UP = 0x0001,
    PAD_DPAD_DOWN = 0x0002,
    PAD_DPAD_LEFT = 0x0004,
    PAD_DPAD_RIGHT = 0x0008,
    PAD_START = 0x0010,
    PAD_BACK = 0x0020,
    PAD_LEFT_THUMB = 0x0040,
    PAD_RIGHT_THUMB = 0x0080,
    PAD_LEFT_SHOULDER = 0x0100,
    PAD_RIGHT_SHOULDER = 0x0200,
    PAD_A = 0x1000,
    PAD_B = 0x2000,
    PAD_X = 0x4000,
    PAD_Y = 0x8000,
};

/// One read of a pad. The packet number changes whenever anything else does.
struct PadState
{
    std::uint32_t packet = 0;
    std::uint16_t buttons = 0;
    std::uint8_t leftTrigger = 0;
    std::uint8_t rightTrigger = 0;
    std::int16_t thumbLX = 0;
    std::int16_t thumbLY = 0;
    std::int16_t thumbRX = 0;
    std::int16_t thumbRY = 0;
};

/// What a pad has: the button word holds the bits of the buttons it has, and an axis or
/// trigger field is not 0 when the pad has that axis.
struct PadCaps
{
    /// 1 gamepad, 2 wheel, 3 arcade stick, 4 flight stick, 5 dance pad, 6 guitar,
    /// 7 alternate guitar, 8 drum kit, 11 bass guitar.
    std::uint8_t subType = 1;
    std::uint16_t buttons = 0;
    std::uint8_t leftTrigger = 0;
    std::uint8_t rightTrigger = 0;
    std::int16_t thumbLX = 0;
    std::int16_t thumbLY = 0;
    std::int16_t thumbRX = 0;
    std::int16_t thumbRY = 0;
};

struct PadBattery
{
    /// 0 disconnected, 1 wired, 2 alkaline, 3 rechargeable.
    std::uint8_t type = 0;
    /// 0 empty, 1 low, 2 medium, 3 full.
    std::uint8_t level = 0;
};

/// Gamepads by user slot 0 to 3. Serves the XInput pads. Every call fails for a slot
/// without a pad.
class PadApi
{
public:
    static constexpr int MAX_USERS = 4;

    virtual ~PadApi() = default;

    virtual bool state(int user, PadState& state) = 0;
    /// Motor speeds 0 to 65535 (left is the low-frequency motor).
    virtual bool setMotors(int user, std::uint16_t left, std::uint16_t right) = 0;
    virtual bool caps(int user, PadCaps& caps) = 0;
    virtual bool battery(int user, PadBattery& battery) = 0;
};

std::unique_ptr<PadApi> createScriptedPadApi();
std::unique_ptr<PadApi> createSdlPadApi();

} // namespace qz::platform::input
