#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/typebase/EnvPointer.h"
#include "qz/engine/base/typebase/GenericType.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/base/typebase/TypeRoot.h"

#include "InstanceBenchScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// 10,000 instances of a type with five component types created, started and deleted through
// the instance manager (goal: under 20 microseconds per instance created and started), and
// findInstanceByName among them beside a plain string hash map.

namespace qz::engine::base::bench {

QZ_REFLECT(BenchNamedInstance, "bNIn", 3, "bench", "") {}
QZ_REFLECT(BenchPart0, "bPa0", 3, "bench", "") {}
QZ_REFLECT(BenchPart1, "bPa1", 3, "bench", "") {}
QZ_REFLECT(BenchPart2, "bPa2", 3, "bench", "") {}
QZ_REFLECT(BenchPart3, "bPa3", 3, "bench", "") {}
QZ_REFLECT(BenchPart4, "bPa4", 3, "bench", "") {}

namespace {

constexpr int INSTANCES = 10000;


void BM_InstanceManagerCreateAndStart(benchmark::State& state)
{
    BenchScene scene;
    std::vector<handle::UH> made(INSTANCES);
    for (auto _ : state)
    {
        for (int i = 0; i < INSTANCES; ++i)
        {
            InstanceBase* instance = scene.instances.createNewInstance(scene.sceneRoot, scene.machineType);
            instance->start();
            made[static_cast<std::size_t>(i)] = instance->getUnifiedHandle();
        }
        state.PauseTiming();
        for (handle::UH uh : made)
            scene.instances.deleteInstanceInstantlyWithoutSync(scene.instances.getInstanceByUH(uh));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * INSTANCES);
}
BENCHMARK(BM_InstanceManagerCreateAndStart)->Unit(benchmark::kMillisecond);

void BM_InstanceManagerDelete(benchmark::State& state)
{
    BenchScene scene;
    std::vector<handle::UH> made(INSTANCES);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < INSTANCES; ++i)
        {
            InstanceBase* instance = scene.instances.createNewInstance(scene.sceneRoot, scene.machineType);
            instance->start();
            made[static_cast<std::size_t>(i)] = instance->getUnifiedHandle();
        }
        state.ResumeTiming();
        for (handle::UH uh : made)
            scene.instances.deleteInstance(uh);
        scene.instances.processQueuedDeletes();
    }
    state.SetItemsProcessed(state.iterations() * INSTANCES);
}
BENCHMARK(BM_InstanceManagerDelete)->Unit(benchmark::kMillisecond);

/// The names of the 10,000 instances, and the instances named so.
struct NamedScene : BenchScene
{
    NamedScene()
    {
        for (int i = 0; i < INSTANCES; ++i)
        {
            InstanceBase* instance = instances.createNewInstance(sceneRoot, machineType);
            names.push_back(qz::string::DynamicString(("machine" + std::to_string(i)).c_str()));
            static_cast<BenchNamedInstance*>(instance)->setName(names.back());
            plain.emplace(std::string(names.back().getChars()), instance);
        }
    }
    std::vector<qz::string::DynamicString> names;
    std::unordered_map<std::string, InstanceBase*> plain;
};

void BM_FindInstanceByName(benchmark::State& state)
{
    NamedScene scene;
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(scene.instances.findInstanceByName(scene.names[i]));
        i = (i + 7919) % scene.names.size();
    }
}
BENCHMARK(BM_FindInstanceByName);

void BM_FindInstanceByNameBaselineHashMap(benchmark::State& state)
{
    NamedScene scene;
    std::vector<std::string> keys;
    for (const auto& name : scene.names)
        keys.emplace_back(name.getChars());
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(scene.plain.find(keys[i]));
        i = (i + 7919) % keys.size();
    }
}
BENCHMARK(BM_FindInstanceByNameBaselineHashMap);

void BM_TypeManagerGetTypeByUH(benchmark::State& state)
{
    BenchScene scene;
    const std::vector<typebase::TypeBase*> types(scene.types->getTypeList().begin(), scene.types->getTypeList().end());
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(scene.types->getTypeByUH(types[i]->getUnifiedHandle()));
        i = (i + 1) % types.size();
    }
}
BENCHMARK(BM_TypeManagerGetTypeByUH);

/// The bare object-manager resolution the type look-up is built on.
void BM_TypeManagerGetTypeByUHBaselineObjectManager(benchmark::State& state)
{
    BenchScene scene;
    const std::vector<typebase::TypeBase*> types(scene.types->getTypeList().begin(), scene.types->getTypeList().end());
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(scene.stateManager.getObjectByUH(types[i]->getUnifiedHandle()));
        i = (i + 1) % types.size();
    }
}
BENCHMARK(BM_TypeManagerGetTypeByUHBaselineObjectManager);

} // namespace
} // namespace qz::engine::base::bench
