#include "qz/sys/input/windows/SystemCursor.h"

#include "platform/input/CursorApi.h"

namespace qz::sys::input::windows {

void showSystemCursor(qz::platform::input::CursorApi& cursor)
{
    while (cursor.show(false) >= 0) {
    }
    while (cursor.show(true) < 0) {
    }
}

void hideSystemCursor(qz::platform::input::CursorApi& cursor)
{
    while (cursor.show(true) < 0) {
    }
    while (cursor.show(false) >= 0) {
    }
}

} // namespace qz::sys::input::windows
