#pragma once

#include "platform/input/WindowRef.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace qz::platform::input {

/// A rectangle in screen pixels; right and bottom are exclusive.
struct ScreenRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const ScreenRect&) const = default;
};

/// Values of CursorInfo::flags.
namespace CursorFlags {
constexpr std::uint32_t Hidden = 0;
constexpr std::uint32_t Showing = 1;
constexpr std::uint32_t Suppressed = 2;
} // namespace CursorFlags

struct CursorInfo
{
    /// A CursorFlags value.
    std::uint32_t flags = CursorFlags::Showing;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

/// The system cursor and the window geometry it is confined to.
/// Serves the raw input manager, the handler, the window-message mouse and the touch device.
class CursorApi
{
public:
    virtual ~CursorApi() = default;

    /// Raises (show) or lowers the display counter by one and returns the new count; the
    /// cursor shows while the count is 0 or more.
    virtual std::int32_t show(bool show) = 0;
    /// The cursor's state; none on failure.
    virtual std::optional<CursorInfo> info() = 0;
    /// Cursor position in screen pixels; false on failure.
    virtual bool position(std::int32_t& x, std::int32_t& y) = 0;
    virtual bool setPosition(std::int32_t x, std::int32_t y) = 0;
    /// Turns a screen position into the window's client coordinates; false on failure.
    virtual bool screenToClient(WindowRef window, std::int32_t& x, std::int32_t& y) = 0;
    /// Confines the cursor to rect, or frees it with none.
    virtual bool clip(const std::optional<ScreenRect>& rect) = 0;
    /// The window's client rectangle in screen pixels; none on failure.
    virtual std::optional<ScreenRect> windowRect(WindowRef window) = 0;
    /// Whether the window is the one the user works in (the foreground window).
    virtual bool isForeground(WindowRef window) = 0;
};

/// The scripted back end (tests downcast to ScriptedCursorApi).
std::unique_ptr<CursorApi> createScriptedCursorApi();
/// The SDL back end.
std::unique_ptr<CursorApi> createSdlCursorApi();

} // namespace qz::platform::input
