#include "platform/phys/Actor.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/phys/bullet/BulletPhysics.h"
#include "platform/phys/bullet/RawBoxScene.h"

#include <benchmark/benchmark.h>

// 1,000 boxes falling on a plane for 600 steps of 1/60 s, through the physics layer (compound
// actors, the engine's filter shader on child pairs, contact reports gathered each step) and
// with Bullet alone on the same scene. The step runs inline, as with no workers.

namespace {

using namespace qz::platform::phys;

constexpr int BOXES = 1000;
constexpr int STEPS = 600;
constexpr float DT = 1.0f / 60.0f;

std::uint16_t everythingCollides(const FilterObject&, const FilterObject&, std::uint16_t& flags, const void*,
                                 std::uint32_t)
{
    flags = PairFlags::Solve | PairFlags::DetectDiscrete;
    return FilterResult::Default;
}

void BM_PhysicsLayerBoxesFalling(benchmark::State& state)
{
    bullet::BulletPhysics backEnd;
    for (auto _ : state) {
        state.PauseTiming();
        Sdk* sdk = backEnd.createSdk(nullptr, nullptr);
        Material* material = sdk->createMaterial(0.5f, 0.5f, 0.0f);
        WorldDesc desc;
        desc.filterShader = everythingCollides;
        World* world = sdk->createWorld(desc);
        world->add(*sdk->createPlane(V3{0, 1, 0}, 0.0f, *material));
        std::vector<Body*> bodies;
        for (int i = 0; i < BOXES; ++i) {
            V3 p;
            bullet::RawBoxScene::boxPosition(i, p.x, p.y, p.z);
            bodies.push_back(sdk->createDynamic(Pose{Rot{}, p}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), *material, 1.0f,
                                                Pose{}));
            world->add(*bodies.back());
        }
        state.ResumeTiming();
        for (int s = 0; s < STEPS; ++s) {
            world->simulate(DT);
            world->fetchResults(true);
        }
        benchmark::DoNotOptimize(bodies.front()->pose().p.y);
        state.PauseTiming();
        sdk->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhysicsLayerBoxesFalling)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PhysicsBaselineRawBulletBoxesFalling(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<bullet::RawBoxScene>(BOXES);
        state.ResumeTiming();
        for (int s = 0; s < STEPS; ++s) {
            scene->step(DT);
        }
        benchmark::DoNotOptimize(scene->height(0));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhysicsBaselineRawBulletBoxesFalling)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
