#include "qz/sys/input/windows/RawMouse.h"

#include "qz/sys/input/windows/RawKeyboard.h"

#include <algorithm>

namespace qz::sys::input::windows {

RawMouse::RawMouse(std::int32_t id, IElementChangeListener* listener, const std::string& interfaceName,
                   std::int32_t buttonCount)
    : BasicHID(listener), id_(id)
{
    // A record's button flags name at most eight buttons, and identifiers past the eighth
    // would run into the wheel's block.
    const std::int32_t buttons = std::clamp(buttonCount, 0, MAX_BUTTONS);
    for (std::int32_t i = 0; i < buttons; ++i) {
        addButton(HIDButton(ElementIds::MOUSE_BUTTON_FIRST + i));
    }
    addPointer(HIDPointer(ElementIds::MOUSE_POINTER, true, false));
    addWheel(HIDWheel(ElementIds::MOUSE_WHEEL));
    const std::string name = "Raw input mouse [" + bracketSafeName(interfaceName) + "]";
    setName(qz::string::DynamicString(name.c_str()));
}

void RawMouse::update(float /*seconds*/)
{
    qz::sys::thread::ScopedLock lock(lock_);
    if (isResetRequested()) {
        resetElements();
    }
}

} // namespace qz::sys::input::windows
