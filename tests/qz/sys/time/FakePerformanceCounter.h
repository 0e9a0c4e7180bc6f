#pragma once

#include "qz/sys/time/SystemClock.h"

#include <atomic>
#include <cstdint>

namespace qz::sys::time::testing {

/// Makes the performance counter read a value the test sets, for the lifetime of the object.
class FakePerformanceCounter
{
public:
    explicit FakePerformanceCounter(std::int64_t counter = 0)
    {
        s_counter.store(counter);
        setPerformanceCounterSource(&read);
    }
    ~FakePerformanceCounter() { setPerformanceCounterSource(nullptr); }

    FakePerformanceCounter(const FakePerformanceCounter&) = delete;
    FakePerformanceCounter& operator=(const FakePerformanceCounter&) = delete;

    void set(std::int64_t counter) { s_counter.store(counter); }
    void setSeconds(double seconds) { set(static_cast<std::int64_t>(seconds * static_cast<double>(getPerformanceFrequency()))); }

private:
    static std::int64_t read() { return s_counter.load(); }

    static inline std::atomic<std::int64_t> s_counter{0};
};

} // namespace qz::sys::time::testing
