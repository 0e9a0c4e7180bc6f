#include "qz/engine/base/handle/ContextHandleUtils.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectManager.h"

#include "qz/sys/RecordingLogger.h"

#include "../InstanceTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qz::engine::base::handle::test {
namespace {

using base::test::TestComponentA;
using objectbase::ObjectManager;

/// One object manager with its handle tables and the environment its objects live in.
struct ManagerSite
{
    ManagerSite(ManagerSite* parent, qz::sys::ILogger* logger, GUIDGenerator* generator)
        : tables(parent != nullptr ? &parent->tables : nullptr, DEFAULT_LEVEL_OF_KIND, logger),
          manager(std::make_unique<ObjectManager>(parent != nullptr ? parent->manager.get() : nullptr, &tables,
                                                  &DEFAULT_LEVEL_OF_KIND, generator, logger))
    {
        tables.setAttached(parent != nullptr);
        env->objectManager = manager.get();
        env->identityManager = manager.get();
        manager->start();
    }

    UHTables tables;
    std::unique_ptr<ObjectManager> manager;
    BaseEnv* env = new BaseEnv;
    EnvPointer environment{env, nullptr};
};

/// A global manager and two states of two scenes each. Each state has a representant in
/// the global manager, each scene an owner in its state's manager; each scene holds an
/// instance with one component, each state one object of its own.
class ContextHandleUtilsTest : public ::testing::Test
{
protected:
    struct Scene
    {
        std::unique_ptr<ManagerSite> site;
        InstanceBase* instance = nullptr;
        TestComponentA* component = nullptr;
    };
    struct State
    {
        std::unique_ptr<ManagerSite> site;
        InstanceBase* representant = nullptr;
        InstanceBase* stateObject = nullptr;
        Scene scenes[2];
    };

    ContextHandleUtilsTest()
    {
        globalObject = keep(new InstanceBase(&global.environment));
        listIn(global.manager.get(), 1, globalObject);
        for (State& state : states)
        {
            state.site = std::make_unique<ManagerSite>(&global, &logger, &generator);
            state.representant = keep(new InstanceBase(&global.environment));
            state.site->manager->setOwnerUH(listIn(global.manager.get(), 1, state.representant));
            state.stateObject = keep(new InstanceBase(&state.site->environment));
            listIn(state.site->manager.get(), 2, state.stateObject);
            for (Scene& scene : state.scenes)
            {
                scene.site = std::make_unique<ManagerSite>(state.site.get(), &logger, &generator);
                InstanceBase* owner = keep(new InstanceBase(&state.site->environment));
                scene.site->manager->setOwnerUH(listIn(state.site->manager.get(), 2, owner));
                scene.instance = keep(new InstanceBase(&scene.site->environment));
                listIn(scene.site->manager.get(), 3, scene.instance);
                scene.component = new TestComponentA(&scene.site->environment);
                listIn(scene.site->manager.get(), 3, scene.component);
                scene.instance->addComponent(scene.component);
            }
        }
    }
    ~ContextHandleUtilsTest() override
    {
        // Components leave their instances; then the rest, latest first.
        for (State& state : states)
        {
            for (Scene& scene : state.scenes)
                delete scene.component;
        }
        while (!objects.empty())
            objects.pop_back();
    }

    /// Registers the object as the manager makes it: in the kind's table, with its handle.
    static UH listIn(ObjectManager* manager, std::uint32_t kind, InstanceBase* object)
    {
        const UH uh = manager->addObjectToList(kind, object);
        object->setUH(uh);
        return uh;
    }
    InstanceBase* keep(InstanceBase* object)
    {
        objects.emplace_back(object);
        return object;
    }
    /// Destroys a state's managers (scenes first), as a state that ends does; the objects'
    /// environments stay for their own teardown.
    void destroyState(State& state)
    {
        for (Scene& scene : state.scenes)
            scene.site->manager.reset();
        state.site->manager.reset();
    }

    qz::script::test::RecordingLogger logger;
    GUIDGenerator generator{&logger};
    ManagerSite global{nullptr, &logger, &generator};
    State states[2];
    InstanceBase* globalObject = nullptr;
    std::vector<std::unique_ptr<InstanceBase>> objects;
};

TEST_F(ContextHandleUtilsTest, StateHandleResolvesInItsSceneAndStateOnly)
{
    Scene& scene = states[0].scenes[0];
    const StateContextHandle handle = makeStateContextHandle(scene.component);
    EXPECT_EQ(states[0].site->manager->findChildOwnedBy(handle.context), scene.site->manager.get());
    EXPECT_EQ(scene.component, resolveStateContextHandle(scene.site->manager.get(), handle));
    EXPECT_EQ(scene.component, resolveStateContextHandle(states[0].site->manager.get(), handle));
    EXPECT_TRUE(canResolveStateContextHandle(states[0].site->manager.get(), handle));
    EXPECT_EQ(nullptr, resolveStateContextHandle(states[0].scenes[1].site->manager.get(), handle));
    EXPECT_FALSE(canResolveStateContextHandle(states[0].scenes[1].site->manager.get(), handle));

    // An object of the state's own manager: (none, object), seen from the state and its scenes.
    const StateContextHandle own = makeStateContextHandle(states[0].stateObject);
    EXPECT_EQ(UH_NONE, own.context);
    EXPECT_EQ(states[0].stateObject, resolveStateContextHandle(states[0].scenes[1].site->manager.get(), own));

    EXPECT_EQ(SCH_NONE, makeStateContextHandle(globalObject));
    EXPECT_EQ(SCH_NONE, StateContextHandle{});
    EXPECT_EQ(nullptr, resolveStateContextHandle(states[0].site->manager.get(), SCH_NONE));
    EXPECT_EQ(nullptr, resolveStateContextHandle(states[0].site->manager.get(), StateContextHandle{handle.context, UH_NONE}));
}

TEST_F(ContextHandleUtilsTest, GlobalHandleResolvesFromItsStateAndTheGlobalManagerOnly)
{
    Scene& scene = states[0].scenes[1];
    const GlobalContextHandle handle = makeGlobalContextHandle(scene.component);
    EXPECT_EQ(states[0].representant->getUnifiedHandle(), handle.state);
    const ObjectManager* seeing[] = {global.manager.get(), states[0].site->manager.get(), states[0].scenes[0].site->manager.get(),
                                     scene.site->manager.get()};
    for (const ObjectManager* manager : seeing)
        EXPECT_EQ(scene.component, resolveGlobalContextHandle(handle, manager));
    const ObjectManager* blind[] = {states[1].site->manager.get(), states[1].scenes[0].site->manager.get(),
                                    states[1].scenes[1].site->manager.get()};
    for (const ObjectManager* manager : blind)
        EXPECT_FALSE(canResolveGlobalContextHandle(handle, manager));

    // A global object resolves from anywhere; a state with no object half names its representant.
    const GlobalContextHandle ofGlobal = makeGlobalContextHandle(globalObject);
    EXPECT_EQ((GlobalContextHandle{UH_NONE, UH_NONE, globalObject->getUnifiedHandle()}), ofGlobal);
    EXPECT_EQ(globalObject, resolveGlobalContextHandle(ofGlobal, states[1].scenes[0].site->manager.get()));
    const GlobalContextHandle ofState{states[1].representant->getUnifiedHandle(), UH_NONE, UH_NONE};
    EXPECT_EQ(states[1].representant, resolveGlobalContextHandle(ofState, states[0].site->manager.get()));
    EXPECT_EQ(nullptr, resolveGlobalContextHandle(GCH_NONE, global.manager.get()));

    // A scene object's handle without its scene names nothing in the state: no global form.
    const StateContextHandle sceneless{UH_NONE, scene.component->getUnifiedHandle()};
    EXPECT_EQ(GCH_NONE, makeGlobalContextHandle(sceneless, states[0].site->manager.get()));
}

TEST_F(ContextHandleUtilsTest, HandlesOfADestroyedStateResolveToNull)
{
    const GlobalContextHandle component = makeGlobalContextHandle(states[1].scenes[0].component);
    const GlobalContextHandle stateObject = makeGlobalContextHandle(states[1].stateObject);
    const GlobalContextHandle representant{component.state, UH_NONE, UH_NONE};
    ASSERT_EQ(states[1].scenes[0].component, resolveGlobalContextHandle(component, global.manager.get()));
    ASSERT_EQ(states[1].representant, resolveGlobalContextHandle(representant, global.manager.get()));

    destroyState(states[1]);
    // The representant is still listed, but it stands for no state any more.
    EXPECT_EQ(nullptr, resolveGlobalContextHandle(component, global.manager.get()));
    EXPECT_EQ(nullptr, resolveGlobalContextHandle(stateObject, states[0].site->manager.get()));
    EXPECT_EQ(nullptr, resolveGlobalContextHandle(representant, global.manager.get()));
    EXPECT_EQ(states[0].scenes[0].component,
              resolveGlobalContextHandle(makeGlobalContextHandle(states[0].scenes[0].component), global.manager.get()));
}

} // namespace
} // namespace qz::engine::base::handle::test
