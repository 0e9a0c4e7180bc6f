#pragma once

#include "qz/sys/input/ElementIds.h"
#include "qz/sys/input/HIDElement.h"

namespace qz::sys::input {

/// An axis with its raw range: max at full positive deflection, min at full negative
/// deflection and centre at rest. The normalised value lies in -1..1; an inverted axis
/// has scale -1. The dead zone is only stored: the controller layer applies it.
class HIDAxis : public HIDElement
{
public:
    static constexpr float DEFAULT_DEAD_ZONE = 0.1f;

    explicit HIDAxis(std::int32_t id = ElementIds::UNDEFINED, std::int32_t max = 1, std::int32_t min = -1,
                     std::int32_t centre = 0, bool inverted = false)
        : HIDElement(id), scale_(inverted ? -1.0f : 1.0f), max_(max), min_(min), centre_(centre)
    {
    }

    void reset() override { value_ = centre_; }

    std::int32_t getValue() const { return value_; }
    void setValue(std::int32_t value) { value_ = value; }
    void copyValue(const HIDAxis& other) { value_ = other.value_; }

    float getDeadZone() const { return deadZone_; }
    void setDeadZone(float deadZone) { deadZone_ = deadZone; }

    float getScale() const { return scale_; }
    std::int32_t getMax() const { return max_; }
    std::int32_t getMin() const { return min_; }
    std::int32_t getCentre() const { return centre_; }

    /// The raw value mapped onto -1..1 (scale at max, -scale at min, 0 at the centre).
    float getNormalisedValue() const;
    /// A trigger: the rest value is the minimum.
    bool restsAtMinimum() const { return centre_ == min_; }
    bool restsAtMaximum() const { return centre_ == max_; }

private:
    float scale_;
    std::int32_t max_;
    std::int32_t min_;
    std::int32_t centre_;
    std::int32_t value_ = 0;
    float deadZone_ = DEFAULT_DEAD_ZONE;
};

} // namespace qz::sys::input
