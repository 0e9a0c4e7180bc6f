#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/state/scene/SceneBase.h"

#include <benchmark/benchmark.h>

#include <vector>

// A scene's pause and resume reaching 64 listeners (each pass walks a copy of the list, so
// listeners may leave meanwhile) beside a plain vector copied and walked with the same
// virtual calls.

namespace qz::engine::state::scene::bench {

class BenchScene : public SceneBase
{
    QZ_OBJECT(BenchScene, SceneBase)

public:
    using SceneBase::SceneBase;
    void onPauseChanged() override {}
    bool raycastClosest(const qz::math::VC3&, const qz::math::VC3&, float, RaycastHit&, std::uint32_t) override
    {
        return false;
    }
    bool raycastAll(RaycastQuery&) override { return false; }
    qz::time::Time getServerTime() const override { return qz::time::Time(); }
    qz::time::Time getClientTime(std::int32_t) const override { return qz::time::Time(); }
    void setTimeFactor(float) override {}
    float getTimeFactor() const override { return 1.0f; }
};

QZ_REFLECT(BenchScene, "bScn", 2, "bench.state", "") {}

class CountingListener : public PauseSignalListEntry
{
public:
    void onPause() override { ++calls; }
    void onResume() override { ++calls; }
    std::int64_t calls = 0;
};

constexpr int LISTENERS = 64;

static void BM_ScenePausePass(benchmark::State& state)
{
    BenchScene scene;
    std::vector<CountingListener> listeners(LISTENERS);
    for (CountingListener& listener : listeners)
        scene.addPauseListener(&listener);
    bool paused = false;
    for (auto _ : state)
    {
        paused = !paused;
        scene.setIsPaused(paused);
    }
    benchmark::DoNotOptimize(listeners[0].calls);
    for (CountingListener& listener : listeners)
        scene.removePauseListener(&listener);
}
BENCHMARK(BM_ScenePausePass);

static void BM_PlainVectorPausePass(benchmark::State& state)
{
    std::vector<CountingListener> listeners(LISTENERS);
    std::vector<PauseSignalListEntry*> list;
    for (CountingListener& listener : listeners)
        list.push_back(&listener);
    bool paused = false;
    for (auto _ : state)
    {
        paused = !paused;
        const std::vector<PauseSignalListEntry*> copy = list;
        for (PauseSignalListEntry* entry : copy)
        {
            if (paused)
                entry->onPause();
            else
                entry->onResume();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners[0].calls);
}
BENCHMARK(BM_PlainVectorPausePass);

} // namespace qz::engine::state::scene::bench
