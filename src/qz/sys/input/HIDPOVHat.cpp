#include "qz/sys/input/HIDPOVHat.h"

#include "qz/lang/FloatToInt.h"

namespace qz::sys::input {

float HIDPOVHat::getAngle() const
{
    if (isCentred() || max_ == min_) {
        return -1.0f;
    }
    return static_cast<float>(value_) * 360.0f / static_cast<float>(max_ - min_);
}

std::int32_t HIDPOVHat::getDirection() const
{
    if (isCentred() || max_ == min_) {
        return -1;
    }
    return qz::lang::truncateToInt32(static_cast<float>(directions_) * getAngle() / 360.0f);
}

} // namespace qz::sys::input
