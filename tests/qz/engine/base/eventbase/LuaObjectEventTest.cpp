#include "qz/engine/base/eventbase/AbstractLuaObjectEvent.h"

#include "EventTestDoubles.h"

#include "qz/engine/base/eventbase/GameplayLuaObjectEvent.h"
#include "qz/engine/base/eventbase/GameplayToUILuaObjectEvent.h"
#include "qz/engine/base/eventbase/LuaObjectEventListener.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/eventbase/UILuaObjectEvent.h"
#include "qz/engine/base/eventbase/UIToGameplayLuaObjectEvent.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::eventbase;
using namespace qz::engine::base::eventbase::test;
using qz::script::ScriptObject;
using streambase::ObjectInputStream;
using streambase::ObjectOutputStream;

class LuaObjectEventTest : public ::testing::Test
{
protected:
    LuaObjectEventTest() : manager(2), state(registeredTestState()), L(state.getLuaState())
    {
        manager.add(node, 3, 1, testGUID(1));
    }
    ~LuaObjectEventTest() override { run("eventTestTypes, eventTestValues, eventTestReceived = nil, nil, nil"); }

    std::string run(const char* code) { return runLua(L, code); }
    ScriptObject global(const char* name) { return ScriptObject::findGlobal(L, name); }
    std::string text(const ScriptObject& value)
    {
        value.push(L);
        const char* chars = lua_tostring(L, -1);
        std::string result = chars != nullptr ? chars : "(nil)";
        lua_pop(L, 1);
        return result;
    }

    /// The field names of the types table in the order the events walk it.
    std::vector<std::string> fieldOrder(const ScriptObject& types)
    {
        std::vector<std::string> names;
        for (qz::script::ScriptTableIterator field(types), end; field != end; field.next())
        {
            field.getValue().push(L);
            std::int32_t type = 0;
            const bool typed = AbstractLuaObjectEvent::readFieldType(L, -1, type);
            lua_pop(L, 1);
            if (typed && field.getKey().getType() == LUA_TSTRING)
                names.push_back(text(field.getKey()));
        }
        return names;
    }

    FakeEventObjectManager manager;
    EventTestNode node;
    qz::script::LuaState& state;
    lua_State* L;
};

TEST_F(LuaObjectEventTest, TypedFieldsTravelInTableIterationOrder)
{
    ASSERT_EQ(run("eventTestTypes = { a = engine.TypeInt, b = engine.TypeString }\n"
                  "eventTestValues = { a = 7, b = 'x' }"),
              "");
    const ScriptObject types = global("eventTestTypes");
    GameplayLuaObjectEvent event(global("eventTestValues"), types);
    ObjectOutputStream out(streambase::NAMING_BY_INDEX, &manager);
    event.writeToStream(out);
    ASSERT_EQ(out.getSize(), 8u);
    const std::vector<std::string> order = fieldOrder(types);
    ASSERT_EQ(order.size(), 2u);
    // The int's four bytes and the string's table index, in the walk's order.
    const std::uint8_t* bytes = out.getData() + (order[0] == "a" ? 0 : 4);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);
    out.finalize();

    ObjectInputStream in(streambase::NAMING_BY_INDEX, &manager, out.getData(), out.getSize());
    GameplayLuaObjectEvent read(in, ScriptObject::createTable(L), types);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getBytesLeft(), 0u);
    EXPECT_EQ(text(read.getValues().getField("a")), "7");
    EXPECT_EQ(text(read.getValues().getField("b")), "x");
}

TEST_F(LuaObjectEventTest, EveryDeclaredFieldIsWrittenAndOthersAreNot)
{
    ASSERT_EQ(run("eventTestTypes = { f = engine.TypeFloat, ok = engine.TypeBool, h = engine.TypeUH,\n"
                  "                   [1] = engine.TypeInt, n = 'TypeInt', q = 3 }\n"
                  "eventTestValues = { f = 'not a number', h = target }"),
              "");
    const ScriptObject types = global("eventTestTypes");
    ScriptObject values = global("eventTestValues");
    qz::script::pushUHCopy(L, node.getUnifiedHandle());
    ScriptObject handle;
    handle.setFromTop(L);
    values.setField("h", handle);

    UIToGameplayLuaObjectEvent event(values, types);
    ObjectOutputStream out(streambase::NAMING_BY_INDEX, &manager);
    event.writeToStream(out);
    // A float, a byte and a GUID: missing or mistyped values are written as zero.
    ASSERT_EQ(out.getSize(), 4u + 1u + 16u);

    ObjectInputStream in(streambase::NAMING_BY_INDEX, &manager, out.getData(), out.getSize());
    UIToGameplayLuaObjectEvent read(in, ScriptObject::createTable(L), types);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(text(read.getValues().getField("f")), "0");
    read.getValues().getField("ok").push(L);
    EXPECT_TRUE(lua_isboolean(L, -1));
    EXPECT_FALSE(lua_toboolean(L, -1));
    lua_pop(L, 1);
    read.getValues().getField("h").push(L);
    handle::UH readHandle;
    EXPECT_TRUE(qz::script::readUH(L, -1, readHandle));
    lua_pop(L, 1);
    EXPECT_EQ(readHandle, node.getUnifiedHandle());
}

TEST_F(LuaObjectEventTest, KindsNameThemselvesAndHandTheirValuesTableOn)
{
    const ScriptObject values = ScriptObject::createTable(L);
    const ScriptObject types = ScriptObject::createTable(L);
    GameplayToUILuaObjectEvent toUI(values, types);
    UILuaObjectEvent ui(values, types);
    GameplayLuaObjectEvent gameplay(values, types);
    UIToGameplayLuaObjectEvent fromUI(values, types);
    EXPECT_EQ(toUI.getClassId(), 0x49553247u);
    EXPECT_EQ(ui.getClassId(), 0x654C4955u);
    EXPECT_EQ(gameplay.getClassId(), 0x45796147u);
    EXPECT_EQ(fromUI.getClassId(), 0x47324955u);
    EXPECT_STREQ(gameplay.getEventName(), "GameplayLuaObjectEvent");
    EXPECT_EQ(gameplay.getPauseBehaviour(), ObjectEventPauseBehaviourFreeze);
    EXPECT_EQ(fromUI.getPauseBehaviour(), ObjectEventPauseBehaviourDiscard);
    EXPECT_TRUE(ui.isTransient());

    ScriptObject target = ScriptObject::createTable(L);
    gameplay.pushToLua(target);
    EXPECT_TRUE(target.equals(values));
    const ScriptObject replaced = ScriptObject::createTable(L);
    gameplay.readFromLua(replaced);
    EXPECT_TRUE(gameplay.getValues().equals(replaced));
}

TEST_F(LuaObjectEventTest, LuaListenersCallTheNodesMethodWithTheEventTable)
{
    LuaEventTestNode luaNode;
    manager.add(luaNode, 3, 2, testGUID(2));
    luaNode.luaState = &state;
    ASSERT_EQ(run("eventTestValues = { lua = function(self, event) eventTestReceived = { self, event.value } end }"),
              "");
    luaNode.luaValue = global("eventTestValues");

    ObjectEventListener* listener = luaNode.getEventListener(0);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->getFlags(), static_cast<std::uint32_t>(LISTENER_LUA));
    EXPECT_EQ(listener->createEvent(), nullptr);

    ObjectEventQueue queue(nullptr, &manager);
    ASSERT_TRUE(queue.addEventToQueue(0, 1, luaNode.getUnifiedHandle(), 0, new PingEvent(42)));
    queue.update(0.01f);
    EXPECT_EQ(text(global("eventTestReceived").getIndexed(2)), "42");
    EXPECT_TRUE(global("eventTestReceived").getIndexed(1).equals(luaNode.luaValue));

    // A failing handler is reported and delivery goes on; without a handler nothing is called.
    ASSERT_EQ(run("eventTestReceived = nil\n"
                  "eventTestValues.lua = function() eventTestReceived = 'ran'; error('handler failed') end"),
              "");
    const int top = lua_gettop(L);
    ASSERT_TRUE(queue.addEventToQueue(0, 1, luaNode.getUnifiedHandle(), 0, new PingEvent(1)));
    ASSERT_TRUE(queue.addEventToQueue(0, 1, luaNode.getUnifiedHandle(), 1, new PingEvent(2)));
    queue.update(0.01f);
    EXPECT_EQ(text(global("eventTestReceived")), "ran");
    ASSERT_EQ(run("eventTestReceived = nil\neventTestValues.lua = 5"), "");
    ASSERT_TRUE(queue.addEventToQueue(0, 1, luaNode.getUnifiedHandle(), 0, new PingEvent(3)));
    queue.update(0.01f);
    EXPECT_EQ(text(global("eventTestReceived")), "(nil)");
    EXPECT_EQ(lua_gettop(L), top);
    ASSERT_EQ(luaNode.deliveries.size(), 1u);
    EXPECT_EQ(luaNode.deliveries[0].value, 2);
}

} // namespace
