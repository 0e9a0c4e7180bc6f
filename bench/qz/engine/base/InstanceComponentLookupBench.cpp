#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

// An instance holding eight components of eight classes; a million look-ups of the last
// one by class (through the family ids) and by exact type handle, beside a plain scan of
// eight pointers for the same position. Goal: both look-ups within twice the plain scan.

namespace qz::engine::base::bench {

#define QZ_BENCH_COMPONENT(Name)                                                                                  \
    class Name : public ComponentBase                                                                             \
    {                                                                                                             \
        QZ_OBJECT(Name, ComponentBase)                                                                            \
    };

QZ_BENCH_COMPONENT(BenchComponent0)
QZ_BENCH_COMPONENT(BenchComponent1)
QZ_BENCH_COMPONENT(BenchComponent2)
QZ_BENCH_COMPONENT(BenchComponent3)
QZ_BENCH_COMPONENT(BenchComponent4)
QZ_BENCH_COMPONENT(BenchComponent5)
QZ_BENCH_COMPONENT(BenchComponent6)
QZ_BENCH_COMPONENT(BenchComponent7)

QZ_REFLECT(BenchComponent0, "bCo0", 3, "bench", "") {}
QZ_REFLECT(BenchComponent1, "bCo1", 3, "bench", "") {}
QZ_REFLECT(BenchComponent2, "bCo2", 3, "bench", "") {}
QZ_REFLECT(BenchComponent3, "bCo3", 3, "bench", "") {}
QZ_REFLECT(BenchComponent4, "bCo4", 3, "bench", "") {}
QZ_REFLECT(BenchComponent5, "bCo5", 3, "bench", "") {}
QZ_REFLECT(BenchComponent6, "bCo6", 3, "bench", "") {}
QZ_REFLECT(BenchComponent7, "bCo7", 3, "bench", "") {}

namespace {

constexpr int LOOKUPS = 1000000;

/// The instance and its components; the class records registered first so that they know
/// their ancestors.
struct EightComponents
{
    EightComponents()
    {
        static const bool registered = (StaticObjectInitializer::getInstance()->registerAllToLua(nullptr), true);
        (void)registered;
        components = {new BenchComponent0, new BenchComponent1, new BenchComponent2, new BenchComponent3,
                      new BenchComponent4, new BenchComponent5, new BenchComponent6, new BenchComponent7};
        for (std::size_t i = 0; i < components.size(); ++i)
        {
            components[i]->setTypeUHValue(handle::UH{static_cast<std::uint32_t>(0x100 + i)});
            instance.addComponent(components[i]);
        }
    }
    ~EightComponents()
    {
        for (ComponentBase* component : components)
            delete component;
    }

    InstanceBase instance;
    std::array<ComponentBase*, 8> components{};
};

void BM_PlainScanOfEightPointers(benchmark::State& state)
{
    EightComponents set;
    std::array<const void*, 8> pointers{};
    for (std::size_t i = 0; i < pointers.size(); ++i)
        pointers[i] = set.components[i]->getObjectClass();
    const void* wanted = pointers[7];
    for (auto _ : state)
    {
        for (int n = 0; n < LOOKUPS; ++n)
        {
            benchmark::DoNotOptimize(wanted);
            const void* found = nullptr;
            for (const void* pointer : pointers)
            {
                if (pointer == wanted)
                {
                    found = pointer;
                    break;
                }
            }
            benchmark::DoNotOptimize(found);
        }
    }
}
BENCHMARK(BM_PlainScanOfEightPointers)->Unit(benchmark::kMillisecond);

void BM_FindComponentByClass(benchmark::State& state)
{
    EightComponents set;
    const objectbase::ObjectClass* wanted = BenchComponent7::getStaticObjectClass();
    const InstanceBase& instance = set.instance;
    for (auto _ : state)
    {
        for (int n = 0; n < LOOKUPS; ++n)
        {
            benchmark::DoNotOptimize(wanted);
            benchmark::DoNotOptimize(instance.findComponentByClass(wanted));
        }
    }
}
BENCHMARK(BM_FindComponentByClass)->Unit(benchmark::kMillisecond);

void BM_FindComponentByExactType(benchmark::State& state)
{
    EightComponents set;
    handle::UH wanted{0x107};
    const InstanceBase& instance = set.instance;
    for (auto _ : state)
    {
        for (int n = 0; n < LOOKUPS; ++n)
        {
            benchmark::DoNotOptimize(wanted);
            benchmark::DoNotOptimize(instance.findComponentByExactType(wanted));
        }
    }
}
BENCHMARK(BM_FindComponentByExactType)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qz::engine::base::bench
