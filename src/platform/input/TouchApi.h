#pragma once

#include "platform/input/WindowRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace qz::platform::input {

/// A batch of touch contacts named by a Touch message.
using TouchBatch = std::uint64_t;

/// Bits of digitizer().
namespace DigitizerFlags {
/// Several contacts at once.
constexpr std::uint32_t MultiInput = 0x40;
/// A digitizer is present and ready.
constexpr std::uint32_t Ready = 0x80;
} // namespace DigitizerFlags

/// Bits of TouchPoint::flags.
namespace TouchFlags {
constexpr std::uint32_t Move = 0x1;
constexpr std::uint32_t Down = 0x2;
constexpr std::uint32_t Up = 0x4;
constexpr std::uint32_t Primary = 0x10;
} // namespace TouchFlags

/// One contact of a batch.
struct TouchPoint
{
    /// The contact's identifier, the same from its Down to its Up.
    std::uint32_t id = 0;
    /// Screen position in hundredths of a pixel.
    std::int32_t x = 0;
    std::int32_t y = 0;
    /// TouchFlags bits.
    std::uint32_t flags = 0;
};

/// Touch screens and the tablet (slate) mode of convertible computers.
/// Serves the touch device and the window-message device manager.
class TouchApi
{
public:
    virtual ~TouchApi() = default;

    /// Whether the system offers touch input at all (the touch functions exist).
    virtual bool available() = 0;
    /// Whether the computer is in slate mode; none when the system cannot tell.
    virtual std::optional<bool> slateMode() = 0;
    /// DigitizerFlags bits of the touch hardware.
    virtual std::uint32_t digitizer() = 0;
    /// Whether the window receives Touch messages.
    virtual bool isRegistered(WindowRef window) = 0;
    /// Makes the window receive Touch messages; false on failure.
    virtual bool registerWindow(WindowRef window) = 0;
    /// Reads the batch's contacts into points (at most points.size()); false on failure.
    virtual bool points(TouchBatch batch, std::span<TouchPoint> points) = 0;
    /// Frees a batch; every Touch message's batch is closed once, read or not.
    virtual void close(TouchBatch batch) = 0;
};

/// The scripted back end (tests downcast to ScriptedTouchApi).
std::unique_ptr<TouchApi> createScriptedTouchApi();
/// The SDL back end (fingers; slate mode unknown).
std::unique_ptr<TouchApi> createSdlTouchApi();

} // namespace qz::platform::input
