#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/EnvPointer.h"
#include "qz/engine/type/AbstractParticleEffectType.h"

#include "../../BenchRatio.h"
#include "../base/BenchRegistration.h"

#include <benchmark/benchmark.h>

#include <cstdint>

// A type class's member setter, which writes through the reflected property (cached index,
// the property's typed set, the change announced to the type), beside a plain store into
// the same field.

namespace {

using qz::engine::type::AbstractParticleEffectType;

constexpr int SETS_PER_PASS = 1000;

void BM_TypeClassSetter_ThroughPropertyVsFieldStore(benchmark::State& state)
{
    qz::bench::registeredClasses();
    qz::engine::base::objectbase::ObjectFactory<AbstractParticleEffectType, qz::engine::base::typebase::EnvPointer>
        factory(nullptr, "qz::engine::base::typebase::EnvPointer", true);
    auto* effect = dynamic_cast<AbstractParticleEffectType*>(factory.create());
    if (effect == nullptr)
    {
        state.SkipWithError("no effect type made");
        return;
    }
    qz::bench::measureAgainst(
        state, "property_over_field",
        [&] {
            for (std::int32_t i = 0; i < SETS_PER_PASS; ++i)
                effect->setMaxParticleAmount(i);
            benchmark::DoNotOptimize(effect->getMaxParticleAmount());
        },
        [&] {
            for (std::int32_t i = 0; i < SETS_PER_PASS; ++i)
            {
                effect->storeMaxParticleAmount(i);
                benchmark::ClobberMemory();
            }
            benchmark::DoNotOptimize(effect->getMaxParticleAmount());
        });
    state.SetItemsProcessed(state.iterations() * SETS_PER_PASS);
    factory.destroy(effect);
}
BENCHMARK(BM_TypeClassSetter_ThroughPropertyVsFieldStore)->UseManualTime();

} // namespace
