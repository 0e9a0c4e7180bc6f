#include "qz/sys/input/HIDAxis.h"

namespace qz::sys::input {

float HIDAxis::getNormalisedValue() const
{
    // The differences are taken in 64 bits: the raw ranges may span the whole 32-bit range.
    if (value_ > centre_) {
        if (value_ == max_) {
            return scale_;
        }
        const float result = static_cast<float>(static_cast<std::int64_t>(value_) - centre_) * scale_ /
                             static_cast<float>(static_cast<std::int64_t>(max_) - centre_);
        return result > 1.0f ? 1.0f : (result < -1.0f ? -1.0f : result);
    }
    if (value_ == centre_) {
        return 0.0f;
    }
    if (value_ == min_) {
        return -scale_;
    }
    const float result = static_cast<float>(static_cast<std::int64_t>(value_) - centre_) * scale_ /
                         static_cast<float>(static_cast<std::int64_t>(centre_) - min_);
    return result > 1.0f ? 1.0f : (result < -1.0f ? -1.0f : result);
}

} // namespace qz::sys::input
