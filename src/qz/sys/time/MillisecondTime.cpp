#include "qz/sys/time/MillisecondTime.h"

namespace qz::sys::time {

namespace {

constexpr std::int64_t millisecondsPerDay = 86400000;

// Addition and subtraction wrap like the two's-complement counts they stand for instead of
// overflowing a signed value.
std::int64_t wrappingAdd(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t wrappingSubtract(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

} // namespace

MillisecondTime MillisecondTime::fromTimeOfDay(std::int8_t hours, std::int8_t minutes, std::int8_t seconds,
                                               std::int16_t milliseconds)
{
    const std::int64_t totalSeconds = (static_cast<std::int64_t>(hours) * 60 + minutes) * 60 + seconds;
    return MillisecondTime(totalSeconds * 1000 + milliseconds);
}

MillisecondTime MillisecondTime::fromDays(std::int16_t days1, std::int32_t days2, std::int8_t days3)
{
    // Summed in 64 bits: a 32-bit sum of the three counts could overflow.
    const std::int64_t days = static_cast<std::int64_t>(days1) + days2 + days3;
    return MillisecondTime(days * millisecondsPerDay);
}

MillisecondTime MillisecondTime::fromDaysAndTimeOfDay(std::int16_t days1, std::int32_t days2, std::int8_t days3,
                                                      std::int8_t hours, std::int8_t minutes, std::int8_t seconds,
                                                      std::int16_t milliseconds)
{
    return fromDays(days1, days2, days3) + fromTimeOfDay(hours, minutes, seconds, milliseconds);
}

MillisecondTime& MillisecondTime::operator+=(MillisecondTime other)
{
    m_milliseconds = wrappingAdd(m_milliseconds, other.m_milliseconds);
    return *this;
}

MillisecondTime& MillisecondTime::operator-=(MillisecondTime other)
{
    m_milliseconds = wrappingSubtract(m_milliseconds, other.m_milliseconds);
    return *this;
}

} // namespace qz::sys::time
