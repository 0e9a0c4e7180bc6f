#pragma once

#include "qz/string/TemporaryHeapString.h"

#include <cstdint>

namespace qz::time {

/// A point or span of game time: seconds as a 64-bit float. Game code compares times in
/// wrapped forms (seconds modulo 16384, milliseconds modulo 16777215) so that values stay
/// exact in single precision and in 24 bits.
class Time
{
public:
    static constexpr double wrapSeconds = 16384.0;
    static constexpr double wrapMilliseconds = 16777215.0;

    Time() = default;
    explicit Time(double seconds) : m_seconds(seconds) {}
    /// The seconds that stringToDouble reads from the text; 0 when there is no text or it
    /// is not a number.
    static Time fromText(const char* text);

    double getSeconds() const { return m_seconds; }
    /// The seconds modulo 16384 (remainder with the sign of the value) as a 32-bit float.
    float getWrappedSeconds() const;
    /// The milliseconds modulo 16777215 (remainder with the sign of the value), rounded half
    /// away from zero; 0 for a value that is not finite.
    std::int32_t getWrappedMilliseconds() const;

    /// "Time('%f')" with the wrapped seconds.
    qz::string::TemporaryHeapString toString() const;

    /// The difference in seconds.
    double operator-(const Time& other) const { return m_seconds - other.m_seconds; }
    /// Equal seconds (NaN is never equal).
    bool operator==(const Time& other) const { return m_seconds == other.m_seconds; }

private:
    double m_seconds = 0.0;
};

} // namespace qz::time
