#include "qz/engine/component/TransformComponent.h"
#include "qz/engine/instance/Entity.h"

#include "../base/InstanceBenchScene.h"

#include <benchmark/benchmark.h>

#include <vector>

// A parent entity with 1,010 descendant transforms over three levels (10, 100, 900), moved
// 1,000 times (goal: under 100 ns per descendant update), beside the same pose arithmetic
// over a plain vector.

namespace qz::engine::component::bench {
namespace {

using namespace qz::engine::base;
using instance::Entity;
using Vec3 = qz::math::Vec3<float>;
using Quat = qz::math::Quaternion<float>;

constexpr int DESCENDANTS = 10 + 100 + 900;

/// The instance benchmarks' scene with entities and their transforms.
struct EntityScene : qz::engine::base::bench::BenchScene
{
    EntityScene()
    {
        addFactory<Entity>();
        addFactory<TransformComponent>();
        entityType = types->createStaticType(Entity::getStaticObjectClass(), false)->getUnifiedHandle();
    }

    Entity* make(InstanceBase* parent) { return Entity::cast(instances.createNewInstance(parent, entityType)); }

    handle::UH entityType;
};

void BM_TransformMovesDescendants(benchmark::State& state)
{
    EntityScene scene;
    Entity* parent = scene.make(scene.sceneRoot);
    parent->getTransformComponent()->setRotation(Quat(0.0f, 0.0f, 0.38268343f, 0.92387953f));
    for (int a = 0; a < 10; ++a)
    {
        Entity* first = scene.make(parent);
        first->getTransformComponent()->setPosition(Vec3(float(a), 1.0f, 0.0f));
        for (int b = 0; b < 10; ++b)
        {
            Entity* second = scene.make(first);
            second->getTransformComponent()->setPosition(Vec3(float(a), float(b), 1.0f));
            for (int c = 0; c < 9; ++c)
                scene.make(second)->getTransformComponent()->setPosition(Vec3(float(a), float(b), float(c)));
        }
    }
    TransformComponent* transform = parent->getTransformComponent();
    float x = 0.0f;
    for (auto _ : state)
    {
        for (int move = 0; move < 1000; ++move)
        {
            x += 1.0f;
            transform->setPosition(Vec3(x, 0.0f, 0.0f));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000 * DESCENDANTS);
}
BENCHMARK(BM_TransformMovesDescendants)->Unit(benchmark::kMillisecond);

/// The same pose arithmetic for the same number of poses in a plain vector.
void BM_PlainPoseVectorBaseline(benchmark::State& state)
{
    struct Pose
    {
        Vec3 relative;
        Vec3 global;
    };
    std::vector<Pose> poses(DESCENDANTS);
    for (int i = 0; i < DESCENDANTS; ++i)
        poses[std::size_t(i)].relative = Vec3(float(i % 10), float(i % 7), float(i % 3));
    const Quat rotation(0.0f, 0.0f, 0.38268343f, 0.92387953f);
    float x = 0.0f;
    for (auto _ : state)
    {
        for (int move = 0; move < 1000; ++move)
        {
            x += 1.0f;
            const Vec3 origin(x, 0.0f, 0.0f);
            for (Pose& pose : poses)
                pose.global = origin + rotation.getRotated(pose.relative);
            benchmark::DoNotOptimize(poses.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000 * DESCENDANTS);
}
BENCHMARK(BM_PlainPoseVectorBaseline)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qz::engine::component::bench
