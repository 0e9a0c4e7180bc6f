#include "platform/phys/Controller.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/World.h"
#include "platform/phys/bullet/BulletPhysics.h"
#include "platform/phys/bullet/RawCharacterScene.h"

#include <benchmark/benchmark.h>

#include <vector>

// 500 capsule characters walking among 200 standing boxes for 60 moves of 1/60 s: the layer's
// sweep-and-slide controller, and Bullet's own kinematic character controller on the same
// scene making the same moves. Only the moves are timed; the world is not stepped.

namespace {

using namespace qz::platform::phys;

constexpr int BOXES = 200;
constexpr int CHARACTERS = 500;
constexpr int MOVES = 60;
constexpr float DT = 1.0f / 60.0f;
constexpr float VX = 3.0f;
constexpr float VZ = 1.5f;

void BM_SweepControllersWalking(benchmark::State& state)
{
    bullet::BulletPhysics backEnd;
    Sdk* sdk = backEnd.createSdk(nullptr, nullptr);
    Material* material = sdk->createMaterial(0.5f, 0.5f, 0.0f);
    World* world = sdk->createWorld(WorldDesc{});
    world->add(*sdk->createPlane(V3{0, 1, 0}, 0.0f, *material));
    for (int i = 0; i < BOXES; ++i) {
        V3 p;
        bullet::RawCharacterScene::boxPosition(i, p.x, p.y, p.z);
        world->add(*sdk->createStatic(Pose{Rot{}, p}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), *material, Pose{}));
    }
    ControllerManager* manager = world->createControllerManager();
    std::vector<Controller*> characters;
    for (int i = 0; i < CHARACTERS; ++i) {
        V3 p;
        bullet::RawCharacterScene::characterPosition(i, p.x, p.y, p.z);
        ControllerDesc desc;
        desc.radius = 0.5f;
        desc.height = 1.0f;
        desc.position = DoubleV3{p.x, p.y, p.z};
        characters.push_back(manager->create(desc));
    }
    const ControllerFilter filter;
    for (auto _ : state) {
        for (int m = 0; m < MOVES; ++m) {
            for (Controller* c : characters) {
                c->move(V3{VX * DT, -9.81f * DT * DT, VZ * DT}, 0.0001f, DT, filter);
            }
        }
        benchmark::DoNotOptimize(characters.front()->position().y);
    }
    sdk->release();
}
BENCHMARK(BM_SweepControllersWalking)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SweepControllersBaselineBulletKinematicCharacters(benchmark::State& state)
{
    bullet::RawCharacterScene scene(BOXES, CHARACTERS);
    for (auto _ : state) {
        for (int m = 0; m < MOVES; ++m) {
            scene.move(VX, VZ, DT);
        }
        benchmark::DoNotOptimize(scene.height(0));
    }
}
BENCHMARK(BM_SweepControllersBaselineBulletKinematicCharacters)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
