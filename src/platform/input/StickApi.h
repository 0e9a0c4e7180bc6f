#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qz::platform::input {

/// A game controller that the stick service lists.
struct StickDeviceInfo
{
    /// Identifies the attached instance; open takes it.
    std::uint8_t instanceId[16] = {};
    /// The product: its first 32-bit part (little-endian) is product << 16 | vendor.
    std::uint8_t productId[16] = {};
    std::string instanceName;
    std::string productName;

    /// The first 32-bit part of productId.
    std::uint32_t productWord() const
    {
        return static_cast<std::uint32_t>(productId[0]) | static_cast<std::uint32_t>(productId[1]) << 8 |
               static_cast<std::uint32_t>(productId[2]) << 16 | static_cast<std::uint32_t>(productId[3]) << 24;
    }
};

/// The state layouts a device can be read in.
enum class StickFormat : std::uint8_t
{
    /// JoystickState80.
    Joystick80,
    /// 256 key bytes, bit 7 set while the key (scan code) is held.
    Keyboard256,
    /// MouseState20.
    Mouse20,
};

/// The 80-byte joystick state: 8 axes (X, Y, Z, RX, RY, RZ, two sliders), 4 POV hats
/// (hundredths of a degree, low word 0xFFFF when centred) and 32 button bytes.
struct JoystickState80
{
    std::int32_t axes[8];
    std::uint32_t povs[4];
    std::uint8_t buttons[32];
};
static_assert(sizeof(JoystickState80) == 80, "the joystick state is 80 bytes");

/// The 20-byte mouse state: relative X, Y and wheel, 8 button bytes.
struct MouseState20
{
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
    std::uint8_t buttons[8];
};
static_assert(sizeof(MouseState20) == 20, "the mouse state is 20 bytes");

/// Result of a state or buffered read.
enum class StickResult : std::uint8_t
{
    Ok,
    NotAcquired,
    InputLost,
    /// Buffered reads only: events were lost, so only a state read tells the truth.
    Overflow,
    Failed,
};

/// Kind of one object (axis, button, POV hat) of a device.
enum class StickObjectKind : std::uint8_t
{
    Axis,
    Button,
    POVHat,
};

struct StickObject
{
    StickObjectKind kind = StickObjectKind::Axis;
    /// Instance number within the kind (the state slot).
    std::int32_t instance = 0;
};

struct StickCaps
{
    bool attached = false;
    bool forceFeedback = false;
    std::int32_t axes = 0;
    std::int32_t buttons = 0;
    std::int32_t povHats = 0;
};

/// One buffered event: the byte offset of the changed field in the state layout and its
/// new value.
struct StickRecord
{
    std::uint32_t offset = 0;
    std::uint32_t data = 0;
};

/// An open device; 0 is none.
using StickHandle = std::int32_t;

/// Game controllers and the system keyboard and mouse as devices with a fixed state layout,
/// acquired and read by state or by buffered events. Serves the DirectInput devices.
class StickApi
{
public:
    /// Axis slots of the joystick layout.
    static constexpr int AXIS_SLOTS = 8;
    static constexpr int POV_SLOTS = 4;
    static constexpr int BUTTON_SLOTS = 32;

    virtual ~StickApi() = default;

    /// The bytes of one state read in a format.
    static constexpr std::size_t stateSize(StickFormat format)
    {
        return format == StickFormat::Joystick80  ? sizeof(JoystickState80)
               : format == StickFormat::Mouse20 ? sizeof(MouseState20)
                                                : 256u;
    }

    /// The attached game controllers, in the order the service reports them.
    virtual std::vector<StickDeviceInfo> enumerate() = 0;
    /// Opens a listed controller; 0 when that fails.
    virtual StickHandle open(const std::uint8_t (&instanceId)[16]) = 0;
    virtual StickHandle openSystemKeyboard() = 0;
    virtual StickHandle openSystemMouse() = 0;
    /// Closes an open device (unacquiring it); nothing for 0.
    virtual void close(StickHandle device) = 0;

    virtual bool setFormat(StickHandle device, StickFormat format) = 0;
    /// exclusive or shared access; in the foreground only, or in the background too.
    virtual bool setCooperation(StickHandle device, bool exclusive, bool foreground) = 0;
    virtual bool caps(StickHandle device, StickCaps& caps) = 0;
    /// The device's axes, buttons and POV hats, in the order it reports them.
    virtual bool objects(StickHandle device, std::vector<StickObject>& objects) = 0;
    virtual bool axisRange(StickHandle device, std::int32_t slot, std::int32_t& min, std::int32_t& max) = 0;
    virtual bool setAxisRange(StickHandle device, std::int32_t slot, std::int32_t min, std::int32_t max) = 0;
    virtual bool setDeadZone(StickHandle device, std::int32_t deadZone) = 0;
    virtual bool setBufferSize(StickHandle device, std::uint32_t events) = 0;
    /// The number of buffered events the device accepted.
    virtual bool bufferSize(StickHandle device, std::uint32_t& events) = 0;

    /// Succeeds also when the device was acquired already.
    virtual bool acquire(StickHandle device) = 0;
    virtual bool unacquire(StickHandle device) = 0;
    virtual bool poll(StickHandle device) = 0;
    /// Copies the state in the device's format; size must be the format's size.
    virtual StickResult state(StickHandle device, void* bytes, std::size_t size) = 0;
    /// Takes up to maxRecords buffered events, oldest first, into records.
    virtual StickResult buffered(StickHandle device, std::vector<StickRecord>& records,
                                 std::uint32_t maxRecords) = 0;
};

std::unique_ptr<StickApi> createScriptedStickApi();
std::unique_ptr<StickApi> createSdlStickApi();

} // namespace qz::platform::input
