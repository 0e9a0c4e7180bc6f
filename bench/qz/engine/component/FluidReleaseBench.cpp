#include "qz/engine/component/FluidParticleReleases.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// A flush of 4,096 queued particle releases (with repeats and a few indices outside the
// fluid) over 8,192 particles, beside a plain sort-and-unique of the same list.

namespace {

constexpr std::int32_t PARTICLES = 8192;
constexpr std::size_t QUEUED = 4096;

std::vector<std::int32_t> queuedReleases()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> index(-16, PARTICLES + 16);
    std::vector<std::int32_t> list(QUEUED);
    for (std::int32_t& entry : list)
        entry = index(random);
    return list;
}

void BM_FluidNormaliseReleaseList(benchmark::State& state)
{
    const std::vector<std::int32_t> source = queuedReleases();
    std::vector<std::int32_t> list;
    for (auto _ : state)
    {
        list = source;
        qz::engine::component::fluid::normaliseReleaseList(list, PARTICLES);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_FluidNormaliseReleaseList);

void BM_FluidSortUniqueBaseline(benchmark::State& state)
{
    const std::vector<std::int32_t> source = queuedReleases();
    std::vector<std::int32_t> list;
    for (auto _ : state)
    {
        list = source;
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_FluidSortUniqueBaseline);

} // namespace
