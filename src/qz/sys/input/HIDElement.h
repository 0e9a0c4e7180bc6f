#pragma once

#include <cstdint>

namespace qz::sys::input {

/// One element of a device: a button, axis, pointer, POV hat, wheel or character input.
/// Elements are small values held by value in their device's arrays and copied when an
/// array grows. The identifier is the element's engine-wide number (ElementIds).
class HIDElement
{
public:
    explicit HIDElement(std::int32_t id) : id_(id) {}
    virtual ~HIDElement() = default;

    HIDElement(const HIDElement&) = default;
    HIDElement& operator=(const HIDElement&) = default;

    /// Whether the element currently carries a value; only a pointer can be inactive.
    virtual bool isActive() const { return true; }
    /// Returns the element to its rest value.
    virtual void reset() = 0;

    std::int32_t getId() const { return id_; }
    void setId(std::int32_t id) { id_ = id; }

    bool isKeyboardKey() const;
    bool isCharacterInput() const;
    bool isMouseWheel() const;
    bool isButton() const;
    bool isJoystickButton() const;
    bool isPointerButton() const;
    bool isTouchButton() const;
    bool isAxis() const;
    bool isHorizontalAxis() const;
    bool isVerticalAxis() const;
    bool isDepthAxis() const;
    bool isTrigger() const;
    bool isPOVHat() const;
    bool isPointer() const;
    bool isCursorPointer() const;
    bool isTouchPointer() const;

protected:
    std::int32_t id_;
};

} // namespace qz::sys::input
