#pragma once

#include "qz/sys/input/ElementIds.h"
#include "qz/sys/input/HIDElement.h"

namespace qz::sys::input {

/// A POV hat: its value is in hundredths of a degree clockwise from up, or the centred
/// value (-1) while nothing is pressed.
class HIDPOVHat : public HIDElement
{
public:
    static constexpr std::int32_t CENTRED = -1;

    explicit HIDPOVHat(std::int32_t id = ElementIds::UNDEFINED) : HIDElement(id) {}

    void reset() override { value_ = centredValue_; }

    std::int32_t getValue() const { return value_; }
    void setValue(std::int32_t value) { value_ = value; }
    void copyValue(const HIDPOVHat& other) { value_ = other.value_; }

    bool isCentred() const { return value_ == centredValue_; }
    /// Degrees clockwise from up, or -1 when centred.
    float getAngle() const;
    /// 0 for up, counted clockwise over the hat's directions (truncated), or -1 when centred.
    std::int32_t getDirection() const;

    std::int32_t getMax() const { return max_; }
    std::int32_t getMin() const { return min_; }
    std::int32_t getCentredValue() const { return centredValue_; }
    std::int32_t getNumberOfDirections() const { return directions_; }

private:
    std::int32_t max_ = 36000;
    std::int32_t min_ = 0;
    std::int32_t centredValue_ = CENTRED;
    std::int32_t value_ = CENTRED;
    std::int32_t directions_ = 8;
};

} // namespace qz::sys::input
