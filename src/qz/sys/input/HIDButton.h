#pragma once

#include "qz/sys/input/ElementIds.h"
#include "qz/sys/input/HIDElement.h"

namespace qz::sys::input {

/// A key or button: pressed or released.
class HIDButton : public HIDElement
{
public:
    explicit HIDButton(std::int32_t id = ElementIds::UNDEFINED) : HIDElement(id) {}

    void reset() override { pressed_ = false; }

    bool isPressed() const { return pressed_; }
    bool isReleased() const { return !pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }
    /// Takes the other button's state (not its identifier).
    void copyValue(const HIDButton& other) { pressed_ = other.pressed_; }

private:
    bool pressed_ = false;
};

} // namespace qz::sys::input
