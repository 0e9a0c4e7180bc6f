#pragma once

#include <cstdint>

namespace qz::sys::time {

/// A calendar or time-of-day span: one signed 64-bit count of milliseconds.
class MillisecondTime
{
public:
    MillisecondTime() = default;
    explicit MillisecondTime(std::int64_t milliseconds) : m_milliseconds(milliseconds) {}

    /// ((hours x 60 + minutes) x 60 + seconds) x 1000 + milliseconds.
    static MillisecondTime fromTimeOfDay(std::int8_t hours, std::int8_t minutes, std::int8_t seconds,
                                         std::int16_t milliseconds);
    /// The sum of the three day counts x 86400000.
    static MillisecondTime fromDays(std::int16_t days1, std::int32_t days2, std::int8_t days3);
    /// fromDays plus fromTimeOfDay.
    static MillisecondTime fromDaysAndTimeOfDay(std::int16_t days1, std::int32_t days2, std::int8_t days3,
                                                std::int8_t hours, std::int8_t minutes, std::int8_t seconds,
                                                std::int16_t milliseconds);

    std::int64_t getMilliseconds() const { return m_milliseconds; }
    /// Whole seconds: the count divided by 1000, as an unsigned number.
    std::uint64_t getSeconds() const { return static_cast<std::uint64_t>(m_milliseconds / 1000); }

    MillisecondTime& operator+=(MillisecondTime other);
    MillisecondTime& operator-=(MillisecondTime other);
    MillisecondTime operator+(MillisecondTime other) const { return MillisecondTime(*this) += other; }
    MillisecondTime operator-(MillisecondTime other) const { return MillisecondTime(*this) -= other; }
    bool operator==(const MillisecondTime& other) const = default;

private:
    std::int64_t m_milliseconds = 0;
};

} // namespace qz::sys::time
