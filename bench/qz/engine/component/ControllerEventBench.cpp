#include "qz/engine/component/AbstractControllerComponent.h"

#include <benchmark/benchmark.h>

// A controller event routed by sendControllerEvent (enabled check, table look-up, switch,
// interned call name, virtual state call) against the bare virtual state call with a
// name made beforehand: the routing's cost over the call it makes.

namespace qz::engine::component::bench {
namespace {

class BenchController final : public AbstractControllerComponent
{
public:
    bool shouldValidateStateCalls() override { return false; }
    void doCommonStateCall(const qz::string::DynamicString& name) override { calls += name.isEmpty() ? 0 : 1; }
    void doStateCall(const qz::string::DynamicString& name) override { calls += name.isEmpty() ? 0 : 1; }
    bool isControllerEnabled() override { return true; }
    bool isControllerActive() override { return true; }
    bool isPlayerControlled() override { return true; }
    void onPropertyChanged(std::int32_t) override {}

    std::int64_t calls = 0;
};

void BM_ControllerEvent_SendControllerEvent(benchmark::State& state)
{
    BenchController controller;
    controller.setEventSwitchAt<4>(true); // "EventFall"
    for (auto _ : state)
    {
        controller.sendControllerEvent(AbstractControllerComponent::ControllerEventFall);
        benchmark::DoNotOptimize(controller.calls);
    }
}
BENCHMARK(BM_ControllerEvent_SendControllerEvent);

void BM_ControllerEvent_BaselineDirectStateCall(benchmark::State& state)
{
    BenchController controller;
    AbstractControllerComponent& base = controller;
    const qz::string::DynamicString name("EventFall");
    for (auto _ : state)
    {
        base.doStateCall(name);
        benchmark::DoNotOptimize(controller.calls);
    }
}
BENCHMARK(BM_ControllerEvent_BaselineDirectStateCall);

} // namespace
} // namespace qz::engine::component::bench
