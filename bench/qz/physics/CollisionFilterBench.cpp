#include "qz/physics/CollisionGroups.h"

#include "../BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

// The simulation calls the filter shader for every new pair of shapes. Measured over 4096
// pairs of random groups against a raw lookup of the same pair-flag table.

namespace {

namespace phys = qz::platform::phys;

constexpr std::uint32_t PAIRS = 4096;

void BM_PhysicsSimulationFilterShader(benchmark::State& state)
{
    qz::physics::CollisionGroupTables tables;
    std::mt19937 random(7);
    for (std::uint32_t i = 0; i < 31; ++i)
    {
        for (std::uint32_t j = 0; j < 31; ++j)
        {
            tables.setCollision(i, j, static_cast<std::int32_t>(random() % 2));
            tables.setContactReport(i, j, static_cast<std::int32_t>(random() % 3));
        }
    }
    qz::physics::PairFlagTable table;
    tables.buildPairFlagTable(table);
    std::vector<phys::FilterObject> objects(2 * PAIRS);
    for (phys::FilterObject& object : objects)
        object = phys::FilterObject{random() % 4 == 0 ? phys::FilterAttributes::Kinematic : 0u,
                                    phys::FilterWords{random() % 32, 0, 1, 0}};

    std::uint32_t sink = 0;
    qz::bench::measureAgainst(
        state, "shader_over_lookup",
        [&] {
            for (std::uint32_t i = 0; i < PAIRS; ++i)
            {
                std::uint16_t flags = 0;
                sink += qz::physics::simulationFilterShader(objects[2 * i], objects[2 * i + 1], flags, &table,
                                                            sizeof table);
                sink += flags;
            }
            benchmark::DoNotOptimize(sink);
        },
        [&] {
            for (std::uint32_t i = 0; i < PAIRS; ++i)
                sink += table.flags[objects[2 * i].words.w0][objects[2 * i + 1].words.w0];
            benchmark::DoNotOptimize(sink);
        });
}
BENCHMARK(BM_PhysicsSimulationFilterShader)->UseManualTime();

} // namespace
