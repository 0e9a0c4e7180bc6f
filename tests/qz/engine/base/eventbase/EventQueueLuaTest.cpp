#include "qz/engine/base/eventbase/ObjectEventQueue.h"

#include "EventTestDoubles.h"

#include "qz/engine/base/eventbase/QueuedItem.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::eventbase;
using namespace qz::engine::base::eventbase::test;

class EventQueueLuaTest : public ::testing::Test
{
protected:
    EventQueueLuaTest() : manager(2), queue(nullptr, &manager), state(registeredTestState()), L(state.getLuaState())
    {
        manager.add(node, 3, 1, testGUID(1));
        manager.add(luaNode, 3, 2, testGUID(2));
        queue.registerToLua(&state, "sceneEventQueue");
        qz::script::pushUHCopy(L, node.getUnifiedHandle());
        lua_setglobal(L, "target");
        qz::script::pushUHCopy(L, luaNode.getUnifiedHandle());
        lua_setglobal(L, "luaTarget");
    }
    ~EventQueueLuaTest() override
    {
        // The globals must not outlive the queue they name.
        for (const char* name : {"sceneEventQueue", "otherQueue", "target", "luaTarget"})
        {
            lua_pushnil(L);
            lua_setglobal(L, name);
        }
    }

    std::string run(const char* code) { return runLua(L, code); }

    FakeEventObjectManager manager;
    ObjectEventQueue queue;
    EventTestNode node;
    LuaEventTestNode luaNode;
    qz::script::LuaState& state;
    lua_State* L;
};

TEST_F(EventQueueLuaTest, SendFunctionsBuildEventsFromTables)
{
    ASSERT_EQ(run("sceneEventQueue:sendEvent(target, 0, { value = 11 })\n"
                  "sceneEventQueue:sendEventWithDelay(2.9, target, 0, { value = 12 })\n"
                  "sceneEventQueue:sendEventToAll(target, 0, { value = 13 })\n"
                  "sceneEventQueue:sendEventToAllWithDelay(30, target, 0, { value = 14 })\n"
                  "sceneEventQueue:sendEventToMaster(target, 0, { value = 15 })\n"
                  "sceneEventQueue:sendEventToMasterWithDelay(40, target, 3, { value = 16 })\n"),
              "");
    struct Expected
    {
        std::int32_t mode;
        double due;
        std::int32_t listener;
    } expected[] = {{0, 0.001, 0}, {0, 0.002, 0}, {1, 0.001, 0}, {1, 0.030, 0}, {2, 0.001, 0}, {2, 0.040, 3}};
    ASSERT_EQ(queue.getItemCount(), 6u);
    for (const QueuedItem* item : queue.getItems())
    {
        std::int32_t value = 0;
        if (auto* ping = dynamic_cast<const PingEvent*>(item->event))
            value = ping->value;
        else if (auto* menu = dynamic_cast<const MenuEvent*>(item->event))
            value = menu->value;
        ASSERT_GE(value, 11);
        const Expected& e = expected[value - 11];
        EXPECT_EQ(item->sendMode, e.mode) << value;
        EXPECT_DOUBLE_EQ(item->dueTime, e.due) << value;
        EXPECT_EQ(item->listenerIndex, e.listener) << value;
    }
}

TEST_F(EventQueueLuaTest, ArgumentsAreCheckedAsForEveryBoundFunction)
{
    EXPECT_EQ(run("sceneEventQueue:sendEventWithDelay(target, 0, {})"),
              "Function ObjectEventQueue.sendEventWithDelay expects 4 arguments, received 3.");
    EXPECT_EQ(run("sceneEventQueue:sendEvent(target, 0, {}, 5)"),
              "Function ObjectEventQueue.sendEvent expects 3 arguments, received 4.");
    EXPECT_EQ(run("sceneEventQueue:sendEvent(5, 0, {})"),
              "Function ObjectEventQueue.sendEvent argument 1 is of invalid type 'number'.");
    EXPECT_EQ(run("sceneEventQueue:sendEventToAll(target, '0', {})"),
              "Function ObjectEventQueue.sendEventToAll argument 2 is of invalid type 'string'.");
    EXPECT_EQ(run("sceneEventQueue:sendEventToMaster(target, 0, 7)"),
              "Function ObjectEventQueue.sendEventToMaster argument 3 is of invalid type 'number'.");
    EXPECT_EQ(run("sceneEventQueue:sendEventWithDelay('soon', target, 0, {})"),
              "Function ObjectEventQueue.sendEventWithDelay argument 1 is of invalid type 'string'.");
    EXPECT_EQ(run("ObjectEventQueue.sendEvent(target, target, 0, {})"),
              "Function ObjectEventQueue.sendEvent called for object of invalid type.");
    EXPECT_EQ(queue.getItemCount(), 0u);
}

TEST_F(EventQueueLuaTest, EveryQueueGetsItsOwnGlobal)
{
    ObjectEventQueue other(nullptr, &manager);
    other.registerToLua(&state, "otherQueue");
    ASSERT_EQ(run("otherQueue:sendEvent(target, 0, { value = 1 })"), "");
    EXPECT_EQ(other.getItemCount(), 1u);
    EXPECT_EQ(queue.getItemCount(), 0u);
}

TEST_F(EventQueueLuaTest, AGoneQueueLeavesNoGlobalAndItsCopiesReadAsInvalid)
{
    {
        ObjectEventQueue other(nullptr, &manager);
        other.registerToLua(&state, "otherQueue");
        ASSERT_EQ(run("keptQueue = otherQueue"), "");
    }
    EXPECT_EQ(run("assert(otherQueue == nil)"), "");
    EXPECT_EQ(run("keptQueue:sendEvent(target, 0, { value = 1 })"),
              "Function ObjectEventQueue.sendEvent called for object of invalid type.");
    ASSERT_EQ(run("keptQueue = nil"), "");

    // A state closed first is simply forgotten.
    ObjectEventQueue survivor(nullptr, &manager);
    {
        qz::script::LuaState own(nullptr, nullptr, "own");
        survivor.registerToLua(&own, "survivorQueue");
    }
}

TEST_F(EventQueueLuaTest, ScriptsCannotSendToLuaListenersOrMissingTargets)
{
    ASSERT_EQ(run("sceneEventQueue:sendEvent(luaTarget, 0, {})"), "");
    EXPECT_EQ(queue.getItemCount(), 0u);
    ASSERT_EQ(run("sceneEventQueue:sendEvent(luaTarget, 1, { value = 4 })"), "");
    EXPECT_EQ(queue.getItemCount(), 1u);
    manager.remove(node);
    ASSERT_EQ(run("sceneEventQueue:sendEvent(target, 0, { value = 4 })"), "");
    EXPECT_EQ(queue.getItemCount(), 1u);
    ASSERT_EQ(manager.logger.lines.size(), 1u);
}

} // namespace
