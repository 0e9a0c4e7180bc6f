#include "qz/engine/base/objectbase/ObjectFactory.h"

#include "ManagedTestClasses.h"

#include "qz/engine/base/EnvContext.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/objectbase/ObjectManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

using namespace qz::engine::base::objectbase;
using namespace qz::engine::base::objectbase::test;
using qz::engine::base::EnvContext;
using qz::engine::base::StaticObjectInitializer;
using qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND;
using qz::engine::base::handle::UHTables;

/// A create function as QZ_FACTORY writes it, for entries of a registry of the test's own.
template <typename C, typename Env, const char* Name>
IObjectFactory* makeFactory(void* environment)
{
    return new ObjectFactory<C, Env>(static_cast<Env*>(environment), Name, std::is_same_v<C, ManagedModule>);
}

/// The environment a manager's factory for the class builds its objects with.
TestEnvironment* environmentOf(ObjectManager& manager, std::uint32_t classId)
{
    IObjectFactory* factory = manager.getFactory(classId);
    if (auto* instanceFactory = dynamic_cast<ObjectFactory<ManagedInstance, TestEnvironment>*>(factory))
        return instanceFactory->getEnvironment();
    if (auto* typeFactory = dynamic_cast<ObjectFactory<ManagedType, TestEnvironment>*>(factory))
        return typeFactory->getEnvironment();
    return nullptr;
}

/// A state context below an application context, a scene context below it, the
/// environment pointers each level installs, a handle table per level and a registry of
/// its own.
struct Contexts
{
    Contexts()
    {
        application.addEnvPointer(APPLICATION_POINTER, &applicationEnvironment);
        state->addEnvPointer(STATE_POINTER, &stateEnvironment);
        scene->addEnvPointer(SCENE_POINTER, &sceneEnvironment);
        // A nearer pointer of the same name hides a farther one.
        scene->addEnvPointer(STATE_POINTER, &nearStateEnvironment);
        stateHandles.setAttached(true);
        sceneHandles.setAttached(true);
    }

    TestEnvironment applicationEnvironment{"application"};
    TestEnvironment stateEnvironment{"state"};
    TestEnvironment nearStateEnvironment{"near state"};
    TestEnvironment sceneEnvironment{"scene"};
    EnvContext application{nullptr, "TestGlobalEnvContext"};
    std::unique_ptr<EnvContext> state{application.createChild("GameState")};
    std::unique_ptr<EnvContext> scene{state->createChild("Scene")};
    qz::sys::test::RecordingLogger logger;
    UHTables applicationHandles{nullptr, DEFAULT_LEVEL_OF_KIND, &logger};
    UHTables stateHandles{&applicationHandles, DEFAULT_LEVEL_OF_KIND, &logger};
    UHTables sceneHandles{&stateHandles, DEFAULT_LEVEL_OF_KIND, &logger};
    StaticObjectInitializer registry;
};

TEST(ObjectManagerFactoryTest, EachLevelInstallsTheEntriesOfItsKindBoundToItsContext)
{
    Contexts contexts;
    StaticObjectInitializer& registry = contexts.registry;
    registry.addFactory(&makeFactory<ManagedModule, TestEnvironment, APPLICATION_POINTER>, APPLICATION_POINTER, 1,
                        ManagedModule::getStaticObjectClass());
    registry.addFactory(&makeFactory<ManagedType, TestEnvironment, STATE_POINTER>, STATE_POINTER, 2,
                        ManagedType::getStaticObjectClass());
    registry.addFactory(&makeFactory<ManagedInstance, TestEnvironment, SCENE_POINTER>, SCENE_POINTER, 3,
                        ManagedInstance::getStaticObjectClass());
    registry.addFactory(&makeFactory<ManagedComponent, void, nullptr>, nullptr, 3,
                        ManagedComponent::getStaticObjectClass());
    // A state-kind entry whose pointer only a scene context has is skipped at state level.
    registry.addFactory(&makeFactory<ManagedInstance, TestEnvironment, SCENE_POINTER>, SCENE_POINTER, 2,
                        ManagedInstance::getStaticObjectClass());
    // Kinds without a level are skipped.
    registry.addFactory(&makeFactory<ManagedType, TestEnvironment, STATE_POINTER>, STATE_POINTER, 7,
                        ManagedType::getStaticObjectClass());
    registry.addFactory(&makeFactory<ManagedType, TestEnvironment, STATE_POINTER>, STATE_POINTER, -1,
                        ManagedType::getStaticObjectClass());

    ObjectManager application(nullptr, &contexts.applicationHandles, &DEFAULT_LEVEL_OF_KIND, nullptr, nullptr);
    ObjectManager state(nullptr, &contexts.stateHandles, &DEFAULT_LEVEL_OF_KIND, nullptr, nullptr);
    ObjectManager scene(nullptr, &contexts.sceneHandles, &DEFAULT_LEVEL_OF_KIND, nullptr, nullptr);
    registry.createFactories(contexts.application, application, DEFAULT_LEVEL_OF_KIND, 0);
    registry.createFactories(*contexts.state, state, DEFAULT_LEVEL_OF_KIND, 1);
    registry.createFactories(*contexts.scene, scene, DEFAULT_LEVEL_OF_KIND, 2);

    // Application: the module's factory, used as made (it serves every context).
    EXPECT_EQ(application.getFactoryCount(), 1u);
    auto* moduleFactory =
        dynamic_cast<ObjectFactory<ManagedModule, TestEnvironment>*>(application.getFactory(moduleId()));
    ASSERT_NE(moduleFactory, nullptr);
    EXPECT_EQ(moduleFactory->getEnvironment(), &contexts.applicationEnvironment);
    EXPECT_TRUE(moduleFactory->isContextIndependent());

    // State: only the type's factory.
    EXPECT_EQ(state.getFactoryCount(), 1u);
    EXPECT_EQ(environmentOf(state, typeId()), &contexts.stateEnvironment);

    // Scene: the instance bound to the scene's pointer, the component made without one.
    EXPECT_EQ(scene.getFactoryCount(), 2u);
    EXPECT_EQ(environmentOf(scene, instanceId()), &contexts.sceneEnvironment);
    EXPECT_NE(scene.getFactory(componentId()), nullptr);
    EXPECT_EQ(scene.getFactory(typeId()), nullptr);
}

TEST(ObjectManagerFactoryTest, NearestPointerWinsAndALaterEntryReplacesAnEarlierOne)
{
    Contexts contexts;
    // Installed at the scene level through a table that maps kind 2 there.
    const qz::engine::base::handle::LevelOfKindTable kindTwoAtScene{{2, 0, 2, 2}};

    StaticObjectInitializer single;
    single.addFactory(&makeFactory<ManagedType, TestEnvironment, STATE_POINTER>, STATE_POINTER, 2,
                      ManagedType::getStaticObjectClass());
    ObjectManager near(nullptr, &contexts.sceneHandles, &DEFAULT_LEVEL_OF_KIND, nullptr, nullptr);
    single.createFactories(*contexts.scene, near, kindTwoAtScene, 2);
    EXPECT_EQ(environmentOf(near, typeId()), &contexts.nearStateEnvironment);

    // A second entry of the class id, bound to another pointer, replaces the first.
    single.addFactory(&makeFactory<ManagedType, TestEnvironment, SCENE_POINTER>, SCENE_POINTER, 2,
                      ManagedType::getStaticObjectClass());
    ObjectManager replaced(nullptr, &contexts.sceneHandles, &DEFAULT_LEVEL_OF_KIND, nullptr, nullptr);
    single.createFactories(*contexts.scene, replaced, kindTwoAtScene, 2);
    EXPECT_EQ(replaced.getFactoryCount(), 1u);
    EXPECT_EQ(environmentOf(replaced, typeId()), &contexts.sceneEnvironment);
}

TEST(ObjectManagerFactoryTest, FactoryBuildsInOneBlockAndDestroysOnlyItsOwnClass)
{
    TestEnvironment environment{"here"};
    ObjectFactory<ManagedInstance, TestEnvironment> factory(&environment, SCENE_POINTER, false);
    EXPECT_EQ(factory.getClassId(), instanceId());
    EXPECT_EQ(factory.getKind(), 3u);

    IObject* object = factory.create();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(asNode(object)->environment, &environment);
    EXPECT_TRUE(asNode(object)->initialized);
    EXPECT_EQ(ManagedInstance::getStaticObjectClass()->getObjectSize(),
              static_cast<std::int32_t>(sizeof(ManagedInstance)));

    ObjectFactory<ManagedComponent> other(nullptr, nullptr, false);
    other.destroy(object);
    EXPECT_TRUE(ManagedNode::isAlive(object));
    factory.destroy(object);
    EXPECT_FALSE(ManagedNode::isAlive(object));
    factory.destroy(nullptr);

    // Made for a context: bound to what the context names, none without the pointer.
    EnvContext context(nullptr, "TestContext");
    EXPECT_EQ(factory.createForContext(&context), nullptr);
    context.addEnvPointer(SCENE_POINTER, &environment);
    IObjectFactory* bound = factory.createForContext(&context);
    ASSERT_NE(bound, nullptr);
    using BoundFactory = ObjectFactory<ManagedInstance, TestEnvironment>;
    EXPECT_EQ(dynamic_cast<BoundFactory*>(bound)->getEnvironment(), &environment);
    delete bound;
    ObjectFactory<ManagedModule, TestEnvironment> independent(&environment, APPLICATION_POINTER, true);
    EXPECT_EQ(independent.createForContext(&context), nullptr);
}

} // namespace
