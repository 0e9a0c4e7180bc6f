#pragma once

#include "qz/math/Vec2.h"
#include "qz/sys/input/ElementIds.h"
#include "qz/sys/input/HIDElement.h"

namespace qz::sys::input {

/// A pointer: an absolute position normalised to the screen or window (0..1), or, while
/// relative, the movement since the last report in the device's own units.
class HIDPointer : public HIDElement
{
public:
    explicit HIDPointer(std::int32_t id = ElementIds::UNDEFINED, bool relative = false, bool modeHint = false)
        : HIDElement(id), relative_(relative), modeHint_(modeHint)
    {
    }

    /// Whether the pointer currently has a position.
    bool isActive() const override { return active_; }
    void reset() override
    {
        x_ = 0.0f;
        y_ = 0.0f;
    }

    float getX() const { return x_; }
    float getY() const { return y_; }
    void setPosition(float x, float y)
    {
        x_ = x;
        y_ = y;
    }
    qz::math::Vec2<float> getPosition() const { return qz::math::Vec2<float>(x_, y_); }
    void setPosition(const qz::math::Vec2<float>& position) { setPosition(position.x, position.y); }
    void copyValue(const HIDPointer& other)
    {
        x_ = other.x_;
        y_ = other.y_;
    }

    bool isRelative() const { return relative_; }
    void setRelative(bool relative) { relative_ = relative; }
    /// Read by the controller layer, which then starts its pointer in mode 1.
    bool getModeHint() const { return modeHint_; }
    void setModeHint(bool modeHint) { modeHint_ = modeHint; }
    void setActive(bool active) { active_ = active; }

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
    bool relative_;
    bool modeHint_;
    bool active_ = true;
};

} // namespace qz::sys::input
