#include "qz/BenchRatio.h"
#include "qz/engine/base/mathbase/ITimeStepperUtilListener.h"
#include "qz/engine/base/mathbase/TimeStepperUtil.h"

#include <benchmark/benchmark.h>

// 1000 frames of a 60 Hz clock stepped at a fixed 15 ms with the per-step notification on,
// timed beside a bare accumulator that tells the same listener of the same steps
// (x_accumulator).

namespace {

constexpr int FRAMES = 1000;
constexpr float FRAME = 1.0f / 60.0f;
constexpr float STEP = 0.015f;

using qz::engine::base::mathbase::util::ITimeStepperUtilListener;

class CountingListener : public ITimeStepperUtilListener
{
public:
    void timeStepperStarted() override {}
    void timeStepperRepeated() override {}
    void timeStepperEnded() override {}
    void timeStepperStepped() override { ++steps; }

    long long steps = 0;
};

void BM_TimeStepperUtilFrameVsAccumulator(benchmark::State& state)
{
    CountingListener listener;
    qz::engine::base::mathbase::util::TimeStepperUtil stepper;
    stepper.setListener(&listener);
    stepper.setNotifyEachStep(true);
    stepper.setUseFixedTimeStep(true);
    stepper.setFixedTimeStep(STEP);
    stepper.setRepeat(true);
    stepper.setEndTime(qz::time::Time(1000.0));

    // Told through the interface, as the stepper tells it.
    ITimeStepperUtilListener* told = &listener;
    benchmark::DoNotOptimize(told);
    double pending = 0.0;
    qz::bench::measureAgainst(
            state, "x_accumulator",
            [&] {
                for (int i = 0; i < FRAMES; ++i)
                    stepper.advance(FRAME);
            },
            [&] {
                for (int i = 0; i < FRAMES; ++i)
                {
                    benchmark::DoNotOptimize(pending += FRAME);
                    while (pending >= STEP)
                    {
                        pending -= STEP;
                        told->timeStepperStepped();
                    }
                }
            });
    benchmark::DoNotOptimize(listener.steps);
    state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_TimeStepperUtilFrameVsAccumulator)->UseManualTime();

} // namespace
