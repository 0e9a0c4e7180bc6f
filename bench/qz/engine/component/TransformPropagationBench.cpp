#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/typebase/EnvPointer.h"
#include "qz/engine/base/typebase/GenericType.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/base/typebase/TypeRoot.h"
#include "qz/engine/component/TransformComponent.h"
#include "qz/engine/instance/Entity.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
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

/// A state with types and a scene with its instance manager, wired as the engine wires them.
struct EntityScene
{
    EntityScene()
    {
        static const bool registered = (StaticObjectInitializer::getInstance()->registerAllToLua(nullptr), true);
        (void)registered;
        stateHandles.setAttached(true);
        handles.setAttached(true);
        auto* env = new BaseEnv;
        env->objectManager = &manager;
        env->identityManager = &manager;
        env->instanceManager = &instances;
        environment = std::make_unique<EnvPointer>(env, nullptr);
        stateEnv.objectManager = &stateManager;
        stateEnv.identityManager = &stateManager;
        auto* typeEnv = new typebase::TypeEnv;
        typeEnv->parentEnvs = {&stateEnv};
        typeEnvironment = std::make_unique<typebase::EnvPointer>(typeEnv, nullptr);
        addFactory<InstanceBase>();
        addFactory<Entity>();
        addFactory<TransformComponent>();
        for (auto* factory : {static_cast<objectbase::IObjectFactory*>(
                                  new objectbase::ObjectFactory<typebase::GenericType, typebase::EnvPointer>(
                                      typeEnvironment.get(), "qz::engine::base::typebase::EnvPointer", true)),
                              static_cast<objectbase::IObjectFactory*>(
                                  new objectbase::ObjectFactory<typebase::TypeRoot, typebase::EnvPointer>(
                                      typeEnvironment.get(), "qz::engine::base::typebase::EnvPointer", true))})
        {
            factories.emplace_back(factory);
            stateManager.registerFactory(factory);
        }
        applicationManager.start();
        stateManager.start();
        manager.start();
        root = dynamic_cast<typebase::TypeRoot*>(stateManager.createObject(objectbase::makeClassId("RooT")));
        types.emplace(nullptr, root, &stateManager, &generator);
        typeEnv->typeManager = &*types;
        StaticObjectInitializer::getInstance()->createStaticTypes(*types);
        entityType = types->createStaticType(Entity::getStaticObjectClass(), false)->getUnifiedHandle();
        sceneRoot = dynamic_cast<InstanceBase*>(manager.createObject(objectbase::makeClassId("Inst")));
        sceneRoot->start();
    }
    ~EntityScene()
    {
        InstanceBase::deleteInstanceNow(sceneRoot);
        types->deleteAllTypes();
        types->deleteDummyTypes();
        stateManager.deleteObject(root);
        manager.stop();
        stateManager.stop();
        applicationManager.stop();
    }

    template <typename T>
    void addFactory()
    {
        factories.push_back(std::make_unique<objectbase::ObjectFactory<T, EnvPointer>>(
            environment.get(), "qz::engine::base::EnvPointer", true));
        manager.registerFactory(factories.back().get());
    }
    Entity* make(InstanceBase* parent)
    {
        return Entity::cast(instances.createNewInstance(parent, entityType));
    }

    GUIDGenerator generator{nullptr};
    handle::UHTables applicationHandles{nullptr, handle::DEFAULT_LEVEL_OF_KIND, nullptr};
    handle::UHTables stateHandles{&applicationHandles, handle::DEFAULT_LEVEL_OF_KIND, nullptr};
    handle::UHTables handles{&stateHandles, handle::DEFAULT_LEVEL_OF_KIND, nullptr};
    objectbase::ObjectManager applicationManager{nullptr, &applicationHandles, &handle::DEFAULT_LEVEL_OF_KIND,
                                                 &generator, nullptr};
    objectbase::ObjectManager stateManager{&applicationManager, &stateHandles, &handle::DEFAULT_LEVEL_OF_KIND,
                                           &generator, nullptr};
    objectbase::ObjectManager manager{&stateManager, &handles, &handle::DEFAULT_LEVEL_OF_KIND, &generator, nullptr};
    BaseEnv stateEnv;
    std::unique_ptr<EnvPointer> environment;
    std::unique_ptr<typebase::EnvPointer> typeEnvironment;
    std::vector<std::unique_ptr<objectbase::IObjectFactory>> factories;
    typebase::TypeRoot* root = nullptr;
    std::optional<typebase::TypeManager> types;
    InstanceManager instances{nullptr, &manager, &generator, nullptr};
    handle::UH entityType;
    InstanceBase* sceneRoot = nullptr;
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
