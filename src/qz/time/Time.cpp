#include "qz/time/Time.h"

#include "qz/string/StringConversions.h"

#include <cmath>
#include <cstdio>

namespace qz::time {

Time Time::fromText(const char* text)
{
    double seconds = 0.0;
    qz::string::stringToDouble(text, seconds);
    return Time(seconds);
}

float Time::getWrappedSeconds() const
{
    return static_cast<float>(std::fmod(m_seconds, wrapSeconds));
}

std::int32_t Time::getWrappedMilliseconds() const
{
    const double milliseconds = std::fmod(m_seconds * 1000.0, wrapMilliseconds);
    // fmod of an infinite or NaN value is NaN, which must not reach an integer conversion.
    if (!std::isfinite(milliseconds))
        return 0;
    // |milliseconds| < 16777215, so the rounded value fits in 32 bits.
    const double rounded = milliseconds >= 0.0 ? milliseconds + 0.5 : milliseconds - 0.5;
    return static_cast<std::int32_t>(rounded);
}

qz::string::TemporaryHeapString Time::toString() const
{
    // A float prints in "%f" with at most 39 digits before the point.
    char text[64];
    const int length = std::snprintf(text, sizeof(text), "Time('%f')", static_cast<double>(getWrappedSeconds()));
    if (length < 0)
        return qz::string::TemporaryHeapString();
    const std::uint32_t used = static_cast<std::uint32_t>(length) < sizeof(text) ? static_cast<std::uint32_t>(length)
                                                                                 : sizeof(text) - 1;
    return qz::string::TemporaryHeapString(text, used);
}

} // namespace qz::time
