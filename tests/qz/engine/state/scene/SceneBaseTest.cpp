#include "qz/engine/state/scene/SceneBase.h"

#include "../StateTestWorld.h"

#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"

#include "qz/script/LuaState.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <utility>
#include <vector>

namespace qz::engine::state::test {
namespace {

using qz::engine::state::scene::PauseSignalListEntry;
using qz::engine::state::scene::RaycastHit;
using qz::engine::state::scene::RaycastQuery;
using qz::math::VC3;

/// A pause listener that logs, and may remove itself or another listener (and delete
/// that one) when told.
class LoggingListener : public PauseSignalListEntry
{
public:
    LoggingListener(std::vector<std::string>* log, const char* label) : m_log(log), m_label(label) {}
    void onPause() override { act("pause"); }
    void onResume() override { act("resume"); }

    scene::SceneBase* scene = nullptr;
    PauseSignalListEntry* removeOnCall = nullptr;
    LoggingListener* deleteOnCall = nullptr;

private:
    void act(const char* what)
    {
        m_log->push_back(m_label + " " + what);
        if (removeOnCall != nullptr)
            scene->removePauseListener(std::exchange(removeOnCall, nullptr));
        if (deleteOnCall != nullptr)
        {
            scene->removePauseListener(deleteOnCall);
            delete std::exchange(deleteOnCall, nullptr);
        }
    }

    std::vector<std::string>* m_log;
    std::string m_label;
};

class SceneBaseTest : public ::testing::Test
{
protected:
    SceneBaseTest()
    {
        addStateFactories(world.world);
        state = std::make_unique<TestState>(world);
        scene = state->addChild<TestScene>();
        scene->adopt(new qz::engine::base::InstanceManager(nullptr, &world.world.manager, &world.world.generator, scene),
                     new qz::engine::base::eventbase::ObjectEventQueue(nullptr, &world.world.manager));
        scene->addModuleScene(&first);
        scene->addModuleScene(&second);
    }

    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    qz::engine::base::test::InstanceManagerTestWorld world;
    std::vector<std::string> log;
    RecordingModuleScene first{&log, "a"};
    RecordingModuleScene second{&log, "b", qz::engine::module::AbstractModuleScene::LIVE_CHANGE_POSITION};
    std::unique_ptr<TestState> state;
    TestScene* scene = nullptr;
};

TEST_F(SceneBaseTest, SingleStepUnpausesForOneUpdate)
{
    LoggingListener listener(&log, "l");
    scene->addPauseListener(&listener);

    // On a running scene a step request does nothing.
    scene->doSingleStep();
    scene->update(0.1f);
    EXPECT_TRUE(takeLog().empty());

    scene->setIsPaused(true);
    EXPECT_EQ((std::vector<std::string>{"l pause", "a paused", "b paused"}), takeLog());
    EXPECT_TRUE(scene->getEventQueue()->isPaused());
    scene->doSingleStep();
    scene->doSingleStep();
    scene->update(0.1f);
    EXPECT_FALSE(scene->getIsPaused());
    EXPECT_EQ((std::vector<std::string>{"l resume", "a unpaused", "b unpaused"}), takeLog());
    scene->update(0.1f);
    EXPECT_TRUE(scene->getIsPaused());
    EXPECT_EQ((std::vector<std::string>{"l pause", "a paused", "b paused"}), takeLog());
    // Two requests acted as one.
    scene->update(0.1f);
    EXPECT_TRUE(scene->getIsPaused());
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(3, scene->pauseChanges);
    scene->removePauseListener(&listener);
}

TEST_F(SceneBaseTest, ScriptsRequestSingleStepsAndReachTheSceneManagers)
{
    lua_State* L = world.world.env->luaState->getLuaState();
    // As the game scene does: the manager class is bound in the state before scripts run.
    qz::engine::base::InstanceManager::registerToLua(scene->getSceneInstanceManager(), L, "sceneManagerForTest");
    lua_pushnil(L);
    lua_setglobal(L, "sceneManagerForTest");
    scene->getScriptObject(L).push(L);
    lua_setglobal(L, "scene");
    scene->setIsPaused(true);
    ASSERT_EQ(0, luaL_dostring(L, "scene:doSingleStep() return scene:getSceneInstanceManager()")) << lua_tostring(L, -1);
    EXPECT_EQ(scene->getSceneInstanceManager(), qz::engine::base::InstanceManager::fromLua(L, -1, true));
    lua_pop(L, 1);
    EXPECT_NE(0, luaL_dostring(L, "scene:getSceneInstanceManager(1)"));
    lua_pop(L, 1);
    scene->update(0.1f);
    EXPECT_FALSE(scene->getIsPaused());
    lua_pushnil(L);
    lua_setglobal(L, "scene");
}

TEST_F(SceneBaseTest, SettingTheSamePauseTellsOnlyTheQueueAndModuleScenes)
{
    LoggingListener listener(&log, "l");
    scene->addPauseListener(&listener);
    scene->setIsPaused(false);
    EXPECT_EQ(0, scene->pauseChanges);
    EXPECT_EQ((std::vector<std::string>{"a unpaused", "b unpaused"}), takeLog());
    scene->removePauseListener(&listener);
}

TEST_F(SceneBaseTest, PauseListenersAreCountedAndRemovedBySwap)
{
    LoggingListener a(&log, "a"), b(&log, "b"), c(&log, "c");
    scene->addPauseListener(&a);
    scene->addPauseListener(&a);
    scene->addPauseListener(&b);
    scene->addPauseListener(&c);
    scene->removePauseListener(&a);
    EXPECT_EQ(3u, scene->getNumPauseListeners());
    scene->removePauseListener(&a);
    EXPECT_EQ(2u, scene->getNumPauseListeners());
    EXPECT_EQ(&c, scene->getPauseListener(0));
    EXPECT_EQ(0, c.listIndex);
    EXPECT_EQ(-1, a.listIndex);
    scene->addPauseListener(&a);
    scene->removePauseListener(&c);
    EXPECT_EQ(&a, scene->getPauseListener(0));
    EXPECT_EQ(&b, scene->getPauseListener(1));
    scene->removePauseListener(&a);
    scene->removePauseListener(&b);
    EXPECT_EQ(0u, scene->getNumPauseListeners());
}

TEST_F(SceneBaseTest, ListenersRemovedDuringAPassNeverDisturbIt)
{
    auto* self = new LoggingListener(&log, "self");
    auto* other = new LoggingListener(&log, "other");
    LoggingListener last(&log, "last");
    LoggingListener remover(&log, "remover");
    for (PauseSignalListEntry* entry : std::initializer_list<PauseSignalListEntry*>{self, &remover, other, &last})
        scene->addPauseListener(entry);
    self->scene = scene;
    self->removeOnCall = self;
    remover.scene = scene;
    remover.deleteOnCall = other;

    scene->setIsPaused(true);
    // self left, other was removed and deleted before its turn, last still heard.
    EXPECT_EQ((std::vector<std::string>{"self pause", "remover pause", "last pause", "a paused", "b paused"}), takeLog());
    EXPECT_EQ(2u, scene->getNumPauseListeners());
    scene->setIsPaused(false);
    EXPECT_EQ((std::vector<std::string>{"last resume", "remover resume", "a unpaused", "b unpaused"}), takeLog());
    delete self;
    scene->removePauseListener(&last);
    scene->removePauseListener(&remover);
}

TEST_F(SceneBaseTest, StartStopAndMovesReachModuleScenes)
{
    scene->setPosition(VC3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ((std::vector<std::string>{"a position 5", "b position 5"}), takeLog());

    auto* child = world.world.make<qz::engine::base::test::TestNamedInstance>();
    scene->addChild(child);
    scene->addChild(world.world.make<qz::engine::base::test::TestNamedInstance>());
    scene->addChild(world.world.make<qz::engine::base::test::TestNamedInstance>());
    const auto childUH = child->getUnifiedHandle();
    EXPECT_TRUE(scene->start());
    EXPECT_TRUE(scene->isStarted());
    EXPECT_EQ((std::vector<std::string>{"a start", "b start"}), takeLog());
    EXPECT_EQ(1, child->starts);

    // Without live flags a started module scene is stopped, moved and started again.
    scene->setPosition(VC3(7.0f, 0.0f, 0.0f));
    EXPECT_EQ((std::vector<std::string>{"a stop", "a position 7", "a start", "b live 7"}), takeLog());
    EXPECT_EQ(VC3(7.0f, 0.0f, 0.0f), scene->getPosition());

    scene->stop();
    EXPECT_EQ(0, scene->getNumChildren());
    EXPECT_EQ(nullptr, world.world.manager.getObjectByUH(childUH));
    EXPECT_EQ((std::vector<std::string>{"a stop", "b stop"}), takeLog());
}

TEST_F(SceneBaseTest, ModuleScenesMoveBetweenScenesAndAreFoundByClass)
{
    RecordingModuleSceneDerived derived(&log, "d");
    scene->addModuleScene(&derived);
    EXPECT_EQ(&derived,
              scene->findModuleSceneByClassId(RecordingModuleSceneDerived::getStaticObjectClass()->getClassId()));
    EXPECT_EQ(&first, scene->findModuleSceneByClassId(RecordingModuleScene::getStaticObjectClass()->getClassId()));
    EXPECT_EQ(nullptr, scene->findModuleSceneByClassId(qz::engine::base::objectbase::makeClassId("none")));

    // Added again: it moves to the end.
    EXPECT_TRUE(scene->addModuleScene(&first));
    EXPECT_EQ(3, scene->getNumModuleScenes());
    EXPECT_EQ(&second, scene->getModuleScene(0));
    EXPECT_EQ(&first, scene->getModuleScene(2));
    EXPECT_EQ(nullptr, scene->getModuleScene(3));

    // Into another scene: it leaves this one.
    TestScene* other = state->addChild<TestScene>();
    EXPECT_TRUE(other->addModuleScene(&derived));
    EXPECT_EQ(other, derived.getScene());
    EXPECT_EQ(2, scene->getNumModuleScenes());
    EXPECT_FALSE(scene->removeModuleScene(&derived));
    EXPECT_TRUE(other->removeModuleScene(&derived));
    EXPECT_EQ(nullptr, derived.getScene());
}

TEST_F(SceneBaseTest, DeletingASceneUnlinksItsModuleScenes)
{
    state->getInstanceManager()->deleteInstanceInstantlyWithoutSync(scene);
    EXPECT_EQ(nullptr, first.getScene());
    EXPECT_EQ(nullptr, second.getScene());
}

TEST(RaycastQueryTest, BuildsRaysAndSortsHits)
{
    RaycastQuery same(VC3(1.0f, 2.0f, 3.0f), VC3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(VC3(0.0f, 0.0f, 0.0f), same.direction);
    EXPECT_EQ(0.0f, same.maxDistance);
    EXPECT_EQ(0xFFFFFFFFu, same.renderingMask);

    RaycastQuery ray(VC3(0.0f, 0.0f, 0.0f), VC3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(VC3(0.0f, 0.0f, 1.0f), ray.direction);
    EXPECT_EQ(4.0f, ray.maxDistance);

    int objects[2];
    ray.addHit(RaycastHit{&objects[1], 2.0f, {}});
    ray.addHit(RaycastHit{&objects[0], 1.0f, {}});
    ray.addHit(RaycastHit{&objects[0], 2.0f, {}});
    ray.sortHitsByDistance();
    ASSERT_EQ(3u, ray.getNumHits());
    EXPECT_EQ(&objects[0], ray.getHit(0).object);
    EXPECT_EQ(&objects[0], ray.getHit(1).object);
    EXPECT_EQ(&objects[1], ray.getHit(2).object);
}

} // namespace
} // namespace qz::engine::state::test
