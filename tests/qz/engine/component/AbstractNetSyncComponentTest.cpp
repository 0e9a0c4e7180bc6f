#include "qz/engine/component/AbstractNetSyncComponent.h"

#include "qz/engine/base/DummyNetSyncer.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include "../../script/LuaTestSupport.h"
#include "../base/objectbase/ReflectTestClasses.h"
#include "NetSyncDouble.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::component::test {
namespace {

using qz::script::test::runChunk;

/// A sync component bound as "sync" and, const, as "constSync"; its owner as "owner".
class AbstractNetSyncComponentTest : public ::testing::Test
{
protected:
    AbstractNetSyncComponentTest()
    {
        AbstractNetSyncComponent::getScriptClass().pushBoundObject(L, &sync, 0);
        lua_setglobal(L, "sync");
        AbstractNetSyncComponent::getScriptClass().pushBoundObject(L, &sync, qz::script::BOUND_OBJECT_CONST);
        lua_setglobal(L, "constSync");
        base::InstanceBase::getScriptClass().pushBoundObject(L, &owner, 0);
        lua_setglobal(L, "owner");
    }
    ~AbstractNetSyncComponentTest() override
    {
        runChunk(L, "sync = nil; constSync = nil; owner = nil; collectgarbage()");
    }

    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    base::filter::test::FilterTestInstance owner;
    NetSyncDouble sync;
};

TEST_F(AbstractNetSyncComponentTest, ScriptRequestsReachTheImplementationThroughTheSyncerPart)
{
    EXPECT_EQ("", runChunk(L, R"(
        sync:setMasterToClient(1.7)
        sync:setMasterToClient(-0.4)
        sync:forceMasterToClient(2)
        sync:setMasterToServer(); sync:forceMasterToServer()
        sync:setMasterToLocal(); sync:forceMasterToLocal()
        sync:flush()
        local m = sync:getMaster()
        assert(m:toInt() == 0)
        sync:setMaster(m)
        assert(constSync:hasLocalMaster() == true and constSync:getMasterWeak() == false)
        assert(constSync:isReceivingState() == false and constSync:isRestoringState() == false)
    )"));
    EXPECT_EQ((std::vector<std::string>{"client 1", "client 0", "force client 2", "server", "force server", "local",
                                        "force local", "flush false", "master 0"}),
              sync.requests);
}

TEST_F(AbstractNetSyncComponentTest, ScriptMisuseIsRefusedBeforeAnyRequest)
{
    const char* const prefix = "Function engine.component.AbstractNetSyncComponent.";
    const struct
    {
        const char* code;
        std::string error;
    } cases[] = {
        {"sync:setMaster(1)", std::string(prefix) + "setMaster argument 1 is of invalid type 'number'."},
        {"sync:setMasterToClient('x')", std::string(prefix) + "setMasterToClient argument 1 is of invalid type 'string'."},
        {"sync:syncInstanceCreation(nil)", std::string(prefix) + "syncInstanceCreation argument 1 is of invalid type 'nil'."},
        {"sync:syncInstanceDeletion(nil)", std::string(prefix) + "syncInstanceDeletion argument 1 is of invalid type 'nil'."},
        {"constSync:setMasterToLocal()",
         std::string(prefix) + "setMasterToLocal called for object of invalid type. Object must not be const."},
        {"sync:flush(true)", std::string(prefix) + "flush expects 0 arguments, received 1."},
    };
    for (const auto& c : cases)
    {
        const std::string error = runChunk(L, c.code);
        EXPECT_TRUE(qz::script::test::endsWith(error, c.error)) << c.code << ": " << error;
    }
    EXPECT_TRUE(sync.requests.empty());
    EXPECT_TRUE(sync.created.empty());
    EXPECT_TRUE(sync.deleted.empty());

    EXPECT_EQ("", runChunk(L, "sync:syncInstanceCreation(owner); sync:syncInstanceDeletion(owner)"));
    EXPECT_EQ((std::vector<base::InstanceBase*>{&owner}), sync.created);
    EXPECT_EQ((std::vector<base::InstanceBase*>{&owner}), sync.deleted);
}

TEST_F(AbstractNetSyncComponentTest, WithoutASyncComponentTheDummyAnswersAndIgnoresRequests)
{
    base::IInstanceNetSyncer* syncer = owner.getNetSyncer();
    ASSERT_EQ(base::DummyNetSyncer::getInstance(), syncer);
    EXPECT_TRUE(syncer->hasLocalMaster());
    EXPECT_TRUE(syncer->getMasterWeak());
    EXPECT_EQ(base::MasterServer, syncer->getMaster());
    EXPECT_FALSE(syncer->isReceivingState());
    EXPECT_FALSE(syncer->isRestoringState());
    EXPECT_FALSE(syncer->isNetSyncComponent());
    EXPECT_EQ(15.0f, syncer->getSyncFrequency());
    EXPECT_EQ(15.0f, syncer->getEffectiveSyncFrequency());
    syncer->setMasterToClient(3);
    syncer->forceMasterToLocal();
    syncer->setMaster(base::MasterClient2);
    EXPECT_EQ(base::MasterServer, syncer->getMaster());
    EXPECT_TRUE(syncer->hasLocalMaster());
}

} // namespace
} // namespace qz::engine::component::test
