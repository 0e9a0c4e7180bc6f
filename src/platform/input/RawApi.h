#pragma once

#include "platform/input/WindowRef.h"
#include "platform/window/Message.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace qz::platform::input {

/// A raw device (keyboard or mouse); 0 means none.
using RawDeviceHandle = std::uint64_t;
/// One raw input record waiting to be read (the handle of a RawInput message).
using RawInputHandle = std::uint64_t;

/// Device classes of raw input, as usages of the generic desktop page (1).
enum class RawUsage : std::uint16_t
{
    Mouse = 2,
    Keyboard = 6,
};

/// The usage page of RawUsage.
constexpr std::uint16_t RawUsagePageGenericDesktop = 1;

/// Registration flags.
namespace RawRegisterFlags {
constexpr std::uint32_t None = 0;
/// Legacy mouse and keyboard messages are not sent besides the raw records.
constexpr std::uint32_t NoLegacy = 0x30;
/// The mouse is captured by the target window.
constexpr std::uint32_t CaptureMouse = 0x200;
} // namespace RawRegisterFlags

/// What kind of device a raw device or record is.
enum class RawDeviceType : std::uint32_t
{
    Mouse = 0,
    Keyboard = 1,
    Hid = 2,
};

/// One entry of the device list.
struct RawDeviceEntry
{
    RawDeviceHandle handle = 0;
    RawDeviceType type = RawDeviceType::Hid;
};

/// A device's information record.
struct RawDeviceInfo
{
    RawDeviceType type = RawDeviceType::Hid;
    /// Mice: the number of buttons the device reports.
    std::int32_t mouseButtons = 0;
};

/// Flags of a keyboard record.
namespace RawKeyFlags {
constexpr std::uint16_t Break = 0x1;
constexpr std::uint16_t E0 = 0x2;
constexpr std::uint16_t E1 = 0x4;
} // namespace RawKeyFlags

/// Flags of a mouse record.
namespace RawMouseFlags {
/// x and y are an absolute position in 0..65535 instead of a movement.
constexpr std::uint16_t Absolute = 0x1;
} // namespace RawMouseFlags

/// Button flags of a mouse record: for button i (0..4), bit 2i pressed and bit 2i + 1
/// released; Wheel means buttonData holds a wheel movement.
namespace RawButtonFlags {
constexpr std::uint16_t Wheel = 0x400;
constexpr std::uint16_t pressed(int button) { return static_cast<std::uint16_t>(1u << (2 * button)); }
constexpr std::uint16_t released(int button) { return static_cast<std::uint16_t>(1u << (2 * button + 1)); }
} // namespace RawButtonFlags

struct RawKeyboardData
{
    /// Set-1 make code, without prefixes.
    std::uint16_t makeCode = 0;
    /// RawKeyFlags bits.
    std::uint16_t flags = 0;
    /// KeyDown, KeyUp, SysKeyDown or SysKeyUp.
    window::MessageKind message = window::MessageKind::KeyDown;
};

struct RawMouseData
{
    /// RawMouseFlags bits.
    std::uint16_t flags = 0;
    /// RawButtonFlags bits.
    std::uint16_t buttonFlags = 0;
    /// Wheel movement (a signed 16-bit value, 120 a notch) when buttonFlags has Wheel.
    std::uint16_t buttonData = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

/// One raw input record.
struct RawRecord
{
    /// The device that sent it; 0 when the system could not tell.
    RawDeviceHandle device = 0;
    RawDeviceType type = RawDeviceType::Keyboard;
    RawKeyboardData keyboard;
    RawMouseData mouse;
};

/// Raw input from keyboards and mice, one device object per physical device.
/// Serves the raw input manager and its devices.
class RawApi
{
public:
    virtual ~RawApi() = default;

    /// Asks for raw records of one device class, sent to target (null: the focused window).
    virtual bool registerUsage(RawUsage usage, std::uint32_t flags, WindowRef target) = 0;
    /// Removes the registrations of the given classes; true when accepted.
    virtual bool unregisterUsages(std::span<const RawUsage> usages) = 0;
    /// The number of raw devices now attached; -1 on failure.
    virtual std::int32_t deviceCount() = 0;
    /// Fills list with up to list.size() devices; the number written, or -1 on failure or when
    /// the list is too short for the devices now attached.
    virtual std::int32_t listDevices(std::span<RawDeviceEntry> list) = 0;
    /// The device's information record; false on failure.
    virtual bool info(RawDeviceHandle device, RawDeviceInfo& out) = 0;
    /// The device's interface name; false on failure.
    virtual bool name(RawDeviceHandle device, std::string& out) = 0;
    /// Reads one record named by a RawInput message; false when it cannot be read whole.
    virtual bool read(RawInputHandle input, RawRecord& out) = 0;
};

/// The scripted back end (tests downcast to ScriptedRawApi).
std::unique_ptr<RawApi> createScriptedRawApi();
/// The SDL back end: one keyboard (handle 1) and one mouse (handle 2).
std::unique_ptr<RawApi> createSdlRawApi();

} // namespace qz::platform::input
