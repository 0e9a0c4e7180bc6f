#include "qz/engine/state/StateBase.h"

#include "StateTestWorld.h"

#include "qz/engine/state/FileType.h"
#include "qz/engine/state/StateRepresentantObject.h"

#include "qz/script/LuaState.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace qz::engine::state::test {
namespace {

using qz::string::DynamicString;

class StateBaseTest : public ::testing::Test
{
protected:
    StateBaseTest()
    {
        addStateFactories(scene.world);
        state = std::make_unique<TestState>(scene);
        EXPECT_NE(nullptr, state->getInstanceRoot());
        inputConnection = state->gameInputEnabledSignal.connect([this](bool enabled) { inputChanges.push_back(enabled); });
        updateConnection = state->updateSignal.connect([this](float seconds) { updates.push_back(seconds); });
    }

    lua_State* lua() const { return state->getLuaState()->getLuaState(); }

    qz::engine::base::test::InstanceManagerTestWorld scene;
    std::unique_ptr<TestState> state;
    std::vector<bool> inputChanges;
    std::vector<float> updates;
    qz::lang::SharedPointer<qz::util::BindImplBase> inputConnection;
    qz::lang::SharedPointer<qz::util::BindImplBase> updateConnection;
};

TEST_F(StateBaseTest, GameInputComesBackAfterTheDelayAndCanBeCancelled)
{
    state->setGameInputEnabled(false);
    EXPECT_FALSE(state->getGameInputEnabled());
    ASSERT_EQ((std::vector<bool>{false}), inputChanges);

    bool duringSecond = false;
    auto probe = state->updateSignal.connect([&](float) { duringSecond = state->getGameInputEnabled(); });
    state->setGameInputEnabled(true);
    EXPECT_FALSE(state->getGameInputEnabled());
    state->update(0.1f);
    EXPECT_FALSE(state->getGameInputEnabled());
    EXPECT_FALSE(duringSecond);
    state->update(0.1f);
    EXPECT_TRUE(duringSecond);
    EXPECT_EQ((std::vector<bool>{false, true}), inputChanges);
    EXPECT_EQ(StateBase::NO_DELAY, state->getGameInputDelay());

    // Switched off again before the delay ran out: no later update switches it on.
    state->setGameInputEnabled(false);
    state->setGameInputEnabled(true);
    state->update(0.1f);
    state->setGameInputEnabled(false);
    state->update(0.5f);
    state->update(0.5f);
    EXPECT_FALSE(state->getGameInputEnabled());
    EXPECT_EQ((std::vector<bool>{false, true, false}), inputChanges);

    // An unchanged value fires nothing.
    state->applyGameInputEnabled(true);
    state->applyGameInputEnabled(true);
    EXPECT_EQ((std::vector<bool>{false, true, false, true}), inputChanges);
}

TEST_F(StateBaseTest, UpdateFiresItsSignalEvenWithNothingPending)
{
    state->update(0.0f);
    EXPECT_EQ((std::vector<float>{0.0f}), updates);
}

TEST_F(StateBaseTest, FindLuaReferenceWalksNestedTablesAndStopsAtMissingOnes)
{
    ASSERT_EQ(0, luaL_dostring(lua(), "gui = { menu = { LoadingWindow = { doesExist = function() return 7 end } } }"));
    qz::script::ScriptObject found = state->findLuaReference("gui", "menu", "LoadingWindow", "doesExist");
    EXPECT_EQ(LUA_TFUNCTION, found.getType());
    EXPECT_EQ(LUA_TTABLE, state->findLuaReference("gui", "menu").getType());

    EXPECT_FALSE(state->findLuaReference(nullptr).isValid());
    EXPECT_FALSE(state->findLuaReference("noSuchGlobal").isValid());
    ASSERT_EQ(0, luaL_dostring(lua(), "gui = { }"));
    EXPECT_FALSE(state->findLuaReference("gui", "menu", "LoadingWindow", "doesExist").isValid());
    ASSERT_EQ(0, luaL_dostring(lua(), "gui = 5"));
    EXPECT_FALSE(state->findLuaReference("gui", "menu", "LoadingWindow", "doesExist").isValid());
    ASSERT_EQ(0, luaL_dostring(lua(), "gui = nil"));
}

TEST_F(StateBaseTest, FindManagerTakesTheFirstDirectChildOfTheClassOrADerivedOne)
{
    EXPECT_EQ(nullptr, state->getSpawnManager());
    auto* plain = state->addChild<TestScene>();
    ASSERT_NE(nullptr, plain);
    // Deeper than the root's children: never found.
    plain->addChild(state->make<TestSpawnManager>());
    EXPECT_EQ(nullptr, state->getSpawnManager());

    auto* first = state->addChild<TestSpawnManager>();
    state->addChild<TestSpawnManager>();
    EXPECT_EQ(first, state->getSpawnManager());
    EXPECT_EQ(first, state->findManager<AbstractManagerInstance>());
    EXPECT_EQ(nullptr, state->findDifficultyManager());
    EXPECT_EQ(nullptr, state->findCharacterSelectionManager());
    // A manager is no scene.
    EXPECT_EQ(nullptr, state->getSceneByUH(first->getUnifiedHandle()));
    EXPECT_EQ(plain, state->getFirstScene());
}

TEST_F(StateBaseTest, ScenesAreFoundAndFinishTheirLoadInOrder)
{
    state->addChild<TestSpawnManager>();
    std::vector<std::string> log;
    RecordingModuleScene a(&log, "a"), b(&log, "b");
    auto* first = state->addChild<TestScene>();
    auto* second = state->addChild<TestScene>();
    first->addModuleScene(&a);
    second->addModuleScene(&b);
    EXPECT_EQ(first, state->getFirstScene());
    EXPECT_EQ(second, state->getSceneByUH(second->getUnifiedHandle()));
    state->finishLoading();
    EXPECT_EQ((std::vector<std::string>{"a loaded", "b loaded"}), log);
}

TEST_F(StateBaseTest, ManagersAreNamedFoundByNameAndMadeOncePerClass)
{
    scene.manager.createStaticType(TestSpawnManager::getStaticObjectClass(), false);
    AbstractManagerInstance* audio =
        state->createManager(TestSpawnManager::getStaticObjectClass(), DynamicString("AudioManagerInst"));
    ASSERT_NE(nullptr, audio);
    EXPECT_EQ(audio, state->getSpawnManager());
    EXPECT_EQ(qz::engine::base::GUID::fromName("AudioManagerInst", 2), audio->getGUID());
    EXPECT_EQ(audio, scene.world.stateManager.findObjectByName(DynamicString("AudioManagerInst")));
    // A second manager of a class already present is not made.
    EXPECT_EQ(nullptr, state->createManager(TestSpawnManager::getStaticObjectClass(), DynamicString("Other")));
    EXPECT_EQ(nullptr, state->createManager(AbstractSpawnManager::getStaticObjectClass(), DynamicString("Other")));

    audio->setNameProperty(DynamicString("Renamed"));
    EXPECT_EQ(nullptr, scene.world.stateManager.findObjectByName(DynamicString("AudioManagerInst")));
    EXPECT_EQ(audio, scene.world.stateManager.findObjectByName(DynamicString("Renamed")));
    state->getInstanceManager()->deleteInstanceInstantlyWithoutSync(audio);
    EXPECT_EQ(nullptr, scene.world.stateManager.findObjectByName(DynamicString("Renamed")));
    EXPECT_EQ(nullptr, state->getSpawnManager());
}

TEST_F(StateBaseTest, AbstractManagersStartEmpty)
{
    auto* spawn = state->make<TestSpawnManager>();
    EXPECT_TRUE(spawn->hasName());
    EXPECT_TRUE(spawn->getName().isEmpty());
    EXPECT_FALSE(spawn->getInitialSpawnPosEnabled());
    EXPECT_EQ(qz::math::VC3(0.0f, 0.0f, 0.0f), spawn->getInitialSpawnPos());
    spawn->setInitialSpawnPosEnabled(true);
    spawn->setInitialSpawnPos(qz::math::VC3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(spawn->getInitialSpawnPosEnabled());
    EXPECT_EQ(qz::math::VC3(1.0f, 2.0f, 3.0f), spawn->getInitialSpawnPos());
    state->getInstanceManager()->deleteInstanceInstantlyWithoutSync(spawn);

    AbstractCharacterSelectionManager selection;
    EXPECT_EQ(0, selection.getNumCharacters());
    EXPECT_EQ(0, selection.getNumDeadCharacters());
    AbstractDifficultyManager difficulty;
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    qz::stream::InputStream<qz::lang::BigEndian> in(bytes, sizeof(bytes));
    EXPECT_TRUE(difficulty.readState(in, false));
    EXPECT_EQ(0u, in.getPosition());
    qz::stream::OutputStream<qz::lang::BigEndian> out;
    difficulty.writeState(out, true);
    EXPECT_EQ(0u, out.getSize());
}

TEST_F(StateBaseTest, StartStartsTheRepresentantThenTheInstanceRoot)
{
    StateRepresentantObject representant;
    representant.setOwnerState(state.get());
    state->setStateRepresentant(&representant);
    auto* spawn = state->addChild<TestSpawnManager>();
    state->start();
    EXPECT_TRUE(representant.isStarted());
    EXPECT_TRUE(spawn->isRunning());
    EXPECT_EQ(&representant, state->getStateRepresentant());
    EXPECT_FALSE(representant.addChild(spawn));
    EXPECT_EQ(0, representant.getNumChildren());
    representant.stop();
    EXPECT_FALSE(representant.isStarted());
    EXPECT_STREQ("StateBase", state->getScriptClass().getClassName());
}

TEST_F(StateBaseTest, FileTypesPrintWithTheirNamespace)
{
    qz::engine::base::EnumType<FileType>::registerToLua(lua());
    ASSERT_EQ(0, luaL_dostring(lua(), "return tostring(engine.state.SaveFile), engine.state.ExportFile:toInt()"));
    EXPECT_STREQ("engine.state.SaveFile", lua_tostring(lua(), -2));
    EXPECT_EQ(1, lua_tointeger(lua(), -1));
    lua_pop(lua(), 2);
}

} // namespace
} // namespace qz::engine::state::test
