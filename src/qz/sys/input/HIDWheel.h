#pragma once

#include "qz/sys/input/ElementIds.h"
#include "qz/sys/input/HIDElement.h"

namespace qz::sys::input {

/// A wheel: the movement of the last report, an impulse that returns to 0.
class HIDWheel : public HIDElement
{
public:
    explicit HIDWheel(std::int32_t id = ElementIds::MOUSE_WHEEL) : HIDElement(id) {}

    void reset() override { delta_ = 0; }

    std::int32_t getDelta() const { return delta_; }
    void setDelta(std::int32_t delta) { delta_ = delta; }
    void copyValue(const HIDWheel& other) { delta_ = other.delta_; }

private:
    std::int32_t delta_ = 0;
};

} // namespace qz::sys::input
