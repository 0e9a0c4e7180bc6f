#pragma once

namespace qz::platform::input {
class CursorApi;
}

namespace qz::sys::input::windows {

/// Drives the system cursor's display counter to exactly 0 (shown): lowered until it is
/// below 0, then raised until it is 0 or more.
void showSystemCursor(qz::platform::input::CursorApi& cursor);
/// Drives the display counter to exactly -1 (hidden): raised until it is 0 or more, then
/// lowered until it is below 0.
void hideSystemCursor(qz::platform::input::CursorApi& cursor);

} // namespace qz::sys::input::windows
