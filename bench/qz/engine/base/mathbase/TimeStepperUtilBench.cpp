#include "qz/engine/base/mathbase/ITimeStepperUtilListener.h"
#include "qz/engine/base/mathbase/TimeStepperUtil.h"

#include <benchmark/benchmark.h>

// One frame of a 60 Hz clock stepped at a fixed 15 ms with the per-step notification on,
// beside a bare accumulator that tells the same listener of the same steps.

namespace {

constexpr int FRAMES = 1000;
constexpr float FRAME = 1.0f / 60.0f;
constexpr float STEP = 0.015f;

class CountingListener : public qz::engine::base::mathbase::util::ITimeStepperUtilListener
{
public:
    void timeStepperStarted() override {}
    void timeStepperRepeated() override {}
    void timeStepperEnded() override {}
    void timeStepperStepped() override { ++steps; }

    long long steps = 0;
};

void BM_TimeStepperUtilFrame(benchmark::State& state)
{
    CountingListener listener;
    qz::engine::base::mathbase::util::TimeStepperUtil stepper;
    stepper.setListener(&listener);
    stepper.setNotifyEachStep(true);
    stepper.setUseFixedTimeStep(true);
    stepper.setFixedTimeStep(STEP);
    stepper.setRepeat(true);
    stepper.setEndTime(qz::time::Time(1000.0));
    for (auto _ : state)
    {
        for (int i = 0; i < FRAMES; ++i)
            stepper.advance(FRAME);
        benchmark::DoNotOptimize(listener.steps);
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_TimeStepperUtilFrame);

void BM_TimeStepperUtilFrameBaselineAccumulator(benchmark::State& state)
{
    CountingListener listener;
    // Told through the interface, as the stepper tells it.
    qz::engine::base::mathbase::util::ITimeStepperUtilListener* told = &listener;
    benchmark::DoNotOptimize(told);
    double pending = 0.0;
    for (auto _ : state)
    {
        for (int i = 0; i < FRAMES; ++i)
        {
            benchmark::DoNotOptimize(pending += FRAME);
            while (pending >= STEP)
            {
                pending -= STEP;
                told->timeStepperStepped();
            }
        }
        benchmark::DoNotOptimize(listener.steps);
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_TimeStepperUtilFrameBaselineAccumulator);

} // namespace
