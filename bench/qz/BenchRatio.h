#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace qz::bench {

/// Times a subject and its baseline in alternate passes of the same loop, so that both
/// see the same load on a shared machine, and reports their ratio as the counter
/// ratioName (subject time over baseline time) beside the baseline's own time per pass
/// in microseconds ("baseline_us"). The benchmark's time is the subject's: register it
/// with UseManualTime().
template <class Subject, class Baseline>
void measureAgainst(benchmark::State& state, const char* ratioName, Subject&& subject, Baseline&& baseline)
{
    using Clock = std::chrono::steady_clock;
    double subjectSeconds = 0.0;
    double baselineSeconds = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        baseline();
        const Clock::time_point middle = Clock::now();
        subject();
        const Clock::time_point end = Clock::now();
        const double subjectPass = std::chrono::duration<double>(end - middle).count();
        baselineSeconds += std::chrono::duration<double>(middle - start).count();
        subjectSeconds += subjectPass;
        state.SetIterationTime(subjectPass);
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters[ratioName] = baselineSeconds > 0.0 ? subjectSeconds / baselineSeconds : 0.0;
    state.counters["baseline_us"] = passes > 0.0 ? baselineSeconds * 1e6 / passes : 0.0;
}

} // namespace qz::bench
