#include "platform/phys/Controller.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/Actor.h"
#include "platform/phys/World.h"
#include "platform/phys/bullet/BulletPhysics.h"
#include "platform/phys/bullet/RawCharacterScene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

// 500 capsule characters walking among 200 standing boxes for 60 moves of 1/60 s: the layer's
// sweep-and-slide controller, and Bullet's own kinematic character controller on the same
// scene making the same moves. Only the moves are timed; the world is not stepped. As Bullet's
// characters do not meet each other, the layer's characters query only the scene's group.

namespace {

using namespace qz::platform::phys;

constexpr int BOXES = 200;
constexpr int CHARACTERS = 500;
constexpr int MOVES = 60;
constexpr float DT = 1.0f / 60.0f;
constexpr float VX = 3.0f;
constexpr float VZ = 1.5f;
/// Query words: what the characters sweep against, and the characters themselves.
constexpr std::uint32_t SCENE_GROUP = 1;
constexpr std::uint32_t CHARACTER_GROUP = 2;

void BM_SweepControllersWalking(benchmark::State& state)
{
    bullet::BulletPhysics backEnd;
    Sdk* sdk = backEnd.createSdk(nullptr, nullptr);
    Material* material = sdk->createMaterial(0.5f, 0.5f, 0.0f);
    World* world = sdk->createWorld(WorldDesc{});
    Actor* ground = sdk->createPlane(V3{0, 1, 0}, 0.0f, *material);
    Shape* groundShape = nullptr;
    ground->shapes(&groundShape, 1);
    groundShape->setQueryFilter(FilterWords{SCENE_GROUP, 0, 0, 0});
    world->add(*ground);
    for (int i = 0; i < BOXES; ++i) {
        V3 p;
        bullet::RawCharacterScene::boxPosition(i, p.x, p.y, p.z);
        Actor* box = sdk->createStatic(Pose{Rot{}, p}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), *material, Pose{});
        Shape* shape = nullptr;
        box->shapes(&shape, 1);
        shape->setQueryFilter(FilterWords{SCENE_GROUP, 0, 0, 0});
        world->add(*box);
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
        Shape* shape = nullptr;
        characters.back()->actor()->shapes(&shape, 1);
        shape->setQueryFilter(FilterWords{CHARACTER_GROUP, 0, 0, 0});
    }
    ControllerFilter filter;
    filter.words.w0 = SCENE_GROUP;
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
