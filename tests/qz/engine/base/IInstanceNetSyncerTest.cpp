#include "qz/engine/base/IInstanceNetSyncer.h"

#include "qz/script/LuaState.h"
#include "qz/script/LuaWrapper.h"

#include "../../script/LuaTestSupport.h"
#include "InstanceTestWorld.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace qz::engine::base::test {
namespace {

class IInstanceNetSyncerTest : public ::testing::Test
{
protected:
    IInstanceNetSyncerTest()
    {
        qz::script::pushValue(L, static_cast<IInstanceNetSyncer*>(&syncer));
        lua_setglobal(L, "syncer");
    }
    ~IInstanceNetSyncerTest() override
    {
        lua_pushnil(L);
        lua_setglobal(L, "syncer");
    }

    InstanceTestWorld world;
    lua_State* L = world.env->luaState->getLuaState();
    RecordingNetSyncer syncer;
};

TEST_F(IInstanceNetSyncerTest, ScriptsAskAndInstructTheSyncer)
{
    ASSERT_EQ("", qz::script::test::runChunk(L, R"(
        assert(syncer:hasLocalMaster() == false)
        syncer:setMasterToClient(2.9)
        syncer:forceMasterToServer()
        syncer:flush()
        syncer:setMasterWeak(true)
        assert(syncer:getMasterWeak() == true)
        syncer:setMasterWeak(nil)
        assert(syncer:getMaster() == engine.base.MasterClient1)
        syncer:setMaster(engine.base.MasterClient3)
        assert(syncer:isReceivingState() == false and syncer:isRestoringState() == false)
    )"));
    EXPECT_EQ((std::vector<std::string>{"setMasterToClient 2", "forceMasterToServer", "flush false"}), syncer.calls);
    EXPECT_FALSE(syncer.weak);
    EXPECT_EQ(MasterClient3, syncer.master);
}

TEST_F(IInstanceNetSyncerTest, BadArgumentsAndReceiversRaiseTheStandardErrors)
{
    std::string error = qz::script::test::runChunk(L, "syncer:setMasterToClient('two')");
    EXPECT_TRUE(qz::script::test::endsWith(error, "argument 1 is of invalid type 'string'.")) << error;
    error = qz::script::test::runChunk(L, "syncer.setMasterToServer(12)");
    EXPECT_TRUE(qz::script::test::endsWith(error, "called for object of invalid type. Object must not be const."))
        << error;
    error = qz::script::test::runChunk(L, "syncer.hasLocalMaster(nil)");
    EXPECT_TRUE(qz::script::test::endsWith(error, "called for object of invalid type.")) << error;
    error = qz::script::test::runChunk(L, "syncer:setMaster(3)");
    EXPECT_TRUE(qz::script::test::endsWith(error, "argument 1 is of invalid type 'number'.")) << error;
    EXPECT_TRUE(syncer.calls.empty());
}

} // namespace
} // namespace qz::engine::base::test
