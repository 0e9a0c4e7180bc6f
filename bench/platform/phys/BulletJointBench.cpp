#include "platform/phys/Actor.h"
#include "platform/phys/Joint.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/World.h"
#include "platform/phys/bullet/BulletPhysics.h"
#include "platform/phys/bullet/RawJointScene.h"

#include <benchmark/benchmark.h>

#include <vector>

// 50 chains of 10 boxes, every link locked, held by the world at their first box, for 300
// steps of 1/60 s: through the layer's six-axis joint and with Bullet's own six-axis
// constraint on the same scene. The step runs inline.

namespace {

using namespace qz::platform::phys;

constexpr int CHAINS = 50;
constexpr int LINKS = 10;
constexpr int STEPS = 300;
constexpr float DT = 1.0f / 60.0f;

void BM_PhysicsLayerLockedChains(benchmark::State& state)
{
    bullet::BulletPhysics backEnd;
    for (auto _ : state) {
        state.PauseTiming();
        Sdk* sdk = backEnd.createSdk(nullptr, nullptr);
        Material* material = sdk->createMaterial(0.5f, 0.5f, 0.0f);
        WorldDesc desc;
        desc.gravity = V3{0, -9.81f, 0};
        World* world = sdk->createWorld(desc);
        std::vector<Body*> bodies;
        const Pose half{Rot{}, V3{bullet::RawJointScene::SPACING / 2, 0, 0}};
        const Pose back{Rot{}, V3{-bullet::RawJointScene::SPACING / 2, 0, 0}};
        for (int c = 0; c < CHAINS; ++c) {
            Body* previous = nullptr;
            for (int i = 0; i < LINKS; ++i) {
                V3 p;
                bullet::RawJointScene::boxPosition(c, i, p.x, p.y, p.z);
                Body* body =
                    sdk->createDynamic(Pose{Rot{}, p}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), *material, 1.0f, Pose{});
                world->add(*body);
                bodies.push_back(body);
                if (previous == nullptr) {
                    sdk->createSixAxisJoint(nullptr, Pose{Rot{}, p}, body, Pose{});
                } else {
                    sdk->createSixAxisJoint(previous, half, body, back);
                }
                previous = body;
            }
        }
        state.ResumeTiming();
        for (int s = 0; s < STEPS; ++s) {
            world->simulate(DT);
            world->fetchResults(true);
        }
        benchmark::DoNotOptimize(bodies[LINKS - 1]->pose().p.y);
        state.PauseTiming();
        sdk->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhysicsLayerLockedChains)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PhysicsBaselineRawBulletLockedChains(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<bullet::RawJointScene>(CHAINS, LINKS);
        state.ResumeTiming();
        for (int s = 0; s < STEPS; ++s) {
            scene->step(DT);
        }
        benchmark::DoNotOptimize(scene->tipHeight());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhysicsBaselineRawBulletLockedChains)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
