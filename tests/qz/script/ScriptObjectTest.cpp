#include "qz/script/ScriptObject.h"

#include "qz/script/LuaState.h"
#include "qz/script/LuaWrapper.h"

#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace qz::script;
using namespace qz::script::test;

class ScriptObjectTest : public ::testing::Test
{
protected:
    RawLuaState lua;
    lua_State* L = lua.L;

    /// The value of a Lua expression as a script object.
    ScriptObject value(const char* expression)
    {
        const std::string code = std::string("return ") + expression;
        EXPECT_EQ(luaL_loadstring(L, code.c_str()), 0);
        EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0);
        ScriptObject object;
        object.setFromTop(L);
        return object;
    }

    std::string text(const ScriptObject& object)
    {
        object.push(L);
        const char* chars = lua_tostring(L, -1);
        std::string result = chars != nullptr ? chars : "(not text)";
        lua_pop(L, 1);
        return result;
    }

    /// The registry reference the next luaL_ref gives; a released reference is reused first.
    int nextFreeReference()
    {
        lua_pushboolean(L, 1);
        const int reference = luaL_ref(L, LUA_REGISTRYINDEX);
        luaL_unref(L, LUA_REGISTRYINDEX, reference);
        return reference;
    }
};

TEST_F(ScriptObjectTest, NilIsNeverReferenced)
{
    const ScriptObject none;
    EXPECT_EQ(none.getState(), nullptr);
    EXPECT_EQ(none.getReference(), ScriptObject::NO_REFERENCE);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.getType(), LUA_TNIL);
    EXPECT_EQ(none.getLength(), 0u);

    const ScriptObject withState(L);
    EXPECT_EQ(withState.getState(), L);
    EXPECT_FALSE(withState.isValid());

    const int top = lua_gettop(L);
    ScriptObject nil = value("nil");
    EXPECT_EQ(nil.getState(), L);
    EXPECT_EQ(nil.getReference(), ScriptObject::NO_REFERENCE);
    EXPECT_FALSE(nil.isValid());
    EXPECT_EQ(lua_gettop(L), top);

    // A copy of an empty object: the same state, still no registry entry.
    const int freeReference = nextFreeReference();
    const ScriptObject copy(nil);
    EXPECT_EQ(copy.getState(), L);
    EXPECT_EQ(copy.getReference(), ScriptObject::NO_REFERENCE);
    EXPECT_EQ(nextFreeReference(), freeReference);
}

TEST_F(ScriptObjectTest, TakesValuesFromTheStack)
{
    lua_pushstring(L, "below");
    lua_pushstring(L, "text");
    ScriptObject fromTop;
    fromTop.setFromTop(L);
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_TRUE(fromTop.isValid());
    EXPECT_EQ(fromTop.getType(), LUA_TSTRING);
    EXPECT_EQ(fromTop.getLength(), 4u);

    ScriptObject fromIndex;
    fromIndex.setFromIndex(L, 1);
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(text(fromIndex), "below");
    lua_pop(L, 1);

    ScriptObject nothing;
    nothing.push(L);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
}

TEST_F(ScriptObjectTest, EveryHolderOwnsItsReference)
{
    ScriptObject table = value("{}");
    {
        const ScriptObject copy(table);
        EXPECT_NE(copy.getReference(), table.getReference());
        EXPECT_TRUE(copy.equals(table));
        const int copyReference = copy.getReference();
        EXPECT_NE(nextFreeReference(), copyReference);
    }
    // The destructor released the copy's reference; the next one reuses it.
    const int released = nextFreeReference();

    ScriptObject other = value("'x'");
    const int otherReference = other.getReference();
    EXPECT_EQ(otherReference, released);
    // The old reference goes before the new one is taken, which reuses it.
    other = table;
    EXPECT_TRUE(other.equals(table));
    EXPECT_EQ(other.getReference(), otherReference);

    const int tableReference = table.getReference();
    const ScriptObject& alias = table;
    table = alias;
    EXPECT_EQ(table.getReference(), tableReference);
    EXPECT_EQ(table.getType(), LUA_TTABLE);

    lua_pushnil(L);
    table.setFromTop(L);
    EXPECT_FALSE(table.isValid());
    EXPECT_EQ(nextFreeReference(), tableReference);
}

TEST_F(ScriptObjectTest, EqualityFollowsLuaWithinOneState)
{
    ASSERT_EQ(lua.run("shared = {} "
                      "local mt = {__eq = function() return true end} "
                      "alike1 = setmetatable({}, mt) alike2 = setmetatable({}, mt)"),
              "");
    RawLuaState otherLua;
    ScriptObject foreign;
    lua_pushnumber(otherLua.L, 1);
    foreign.setFromTop(otherLua.L);

    struct Case
    {
        ScriptObject first;
        ScriptObject second;
        bool equal;
    } cases[] = {
        {ScriptObject(L), value("nil"), true},
        {ScriptObject(), ScriptObject(), true},
        {ScriptObject(L), ScriptObject(), false},
        {value("shared"), value("shared"), true},
        {value("{}"), value("{}"), false},
        {value("alike1"), value("alike2"), true},
        {value("1"), value("'1'"), false},
        {value("1"), foreign, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(cases[i].first.equals(cases[i].second), cases[i].equal) << "case " << i;
        EXPECT_EQ(cases[i].second.equals(cases[i].first), cases[i].equal) << "case " << i;
    }
}

TEST_F(ScriptObjectTest, ReadsAndWritesTableEntries)
{
    ScriptObject table = value("setmetatable({'a', 'b', 'c', name = 'n'}, {__index = {inherited = true}})");
    EXPECT_EQ(text(table.getIndexed(3)), "c");
    EXPECT_EQ(text(table.getField("name")), "n");
    EXPECT_TRUE(table.hasField("inherited"));
    EXPECT_FALSE(table.hasField("missing"));
    EXPECT_EQ(table.getLength(), 3u);

    ScriptObject missing = table.getField("missing");
    EXPECT_EQ(missing.getState(), L);
    EXPECT_FALSE(missing.isValid());

    table.setField("name", value("'renamed'"));
    table.setIndexed(1, ScriptObject());
    table.set(value("'key'"), value("42"));
    EXPECT_EQ(text(table.get(value("'key'"))), "42");
    table.push(L);
    lua_setglobal(L, "t");
    EXPECT_EQ(lua.eval("t.name"), "renamed");
    EXPECT_EQ(lua.eval("t[1]"), "nil");
    EXPECT_EQ(lua.eval("t.key"), "42");

    // Without a state: empty results, no writes.
    const ScriptObject none;
    EXPECT_EQ(none.getField("x").getState(), nullptr);
    EXPECT_EQ(none.getIndexed(1).getState(), nullptr);
    EXPECT_FALSE(none.hasField("x"));
    none.setField("x", value("1"));

    // A value of another Lua state is stored as nil.
    RawLuaState otherLua;
    lua_pushstring(otherLua.L, "foreign");
    ScriptObject foreign;
    foreign.setFromTop(otherLua.L);
    table.setField("name", foreign);
    EXPECT_EQ(lua.eval("t.name"), "nil");
}

int indexTheNumber(lua_State* L)
{
    auto* object = static_cast<const ScriptObject*>(lua_touserdata(L, 1));
    object->getIndexed(1);
    return 0;
}

TEST_F(ScriptObjectTest, IndexingAValueThatCannotBeIndexedRaisesLuasError)
{
    const ScriptObject number = value("5");
    const int top = lua_gettop(L);
    ASSERT_NE(lua_cpcall(L, &indexTheNumber, const_cast<ScriptObject*>(&number)), 0);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("attempt to index"), std::string::npos);
    lua_settop(L, top);
}

TEST_F(ScriptObjectTest, CreatesTablesAndFindsGlobals)
{
    ASSERT_EQ(lua.run("a = {b = {c = 'deep'}} number = 3"), "");
    const int top = lua_gettop(L);

    EXPECT_EQ(text(ScriptObject::findGlobal(L, "a", "b", "c")), "deep");
    EXPECT_EQ(ScriptObject::findGlobal(L, "a", "b").getType(), LUA_TTABLE);
    struct Case
    {
        const char* names[4];
    } missing[] = {
        {{"number", "field", nullptr, nullptr}},
        {{"a", "b", "c", "d"}},
        {{"a", "missing", "c", nullptr}},
        {{"nothing", nullptr, nullptr, nullptr}},
    };
    for (const Case& c : missing)
    {
        const ScriptObject found = ScriptObject::findGlobal(L, c.names[0], c.names[1], c.names[2], c.names[3]);
        EXPECT_FALSE(found.isValid()) << c.names[0] << "." << c.names[1];
        EXPECT_EQ(lua_gettop(L), top);
    }

    ScriptObject table = ScriptObject::createTable(L);
    EXPECT_EQ(table.getType(), LUA_TTABLE);
    EXPECT_EQ(table.getLength(), 0u);
    ScriptObject::setGlobal("made", table);
    EXPECT_TRUE(ScriptObject::getGlobalTable(L).getField("made").equals(table));
    ScriptObject::setGlobal("made", ScriptObject(L));
    EXPECT_EQ(lua.eval("made"), "nil");
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptObjectTest, CallsRunUnderTheMessageHandler)
{
    LuaState state(nullptr, nullptr, "test");
    lua_State* S = state.getLuaState();
    ASSERT_TRUE(state.doString("function add(a, b) return a + b, 'second' end "
                               "function fail() error('broken') end "
                               "notAFunction = 7"));
    const int top = lua_gettop(S);

    const ScriptObject add = ScriptObject::findGlobal(S, "add");
    ASSERT_TRUE(add.beginCall());
    lua_pushnumber(S, 2);
    lua_pushnumber(S, 3);
    const ScriptObject sum = add.endCall(2);
    sum.push(S);
    EXPECT_EQ(lua_tonumber(S, -1), 5.0);
    lua_pop(S, 1);
    EXPECT_EQ(lua_gettop(S), top);

    const ScriptObject fail = ScriptObject::findGlobal(S, "fail");
    ASSERT_TRUE(fail.beginCall());
    const ScriptObject message = fail.endCall(0);
    ASSERT_EQ(message.getType(), LUA_TSTRING);
    message.push(S);
    const std::string messageText = lua_tostring(S, -1);
    lua_pop(S, 1);
    EXPECT_NE(messageText.find("broken\nstack traceback:"), std::string::npos) << messageText;
    EXPECT_EQ(lua_gettop(S), top);

    // A function without results still gives an object with the state.
    ASSERT_TRUE(ScriptObject::findGlobal(S, "print").beginCall());
    lua_pushstring(S, "ignored");
    const ScriptObject nothing = ScriptObject::findGlobal(S, "print").endCall(1);
    EXPECT_EQ(nothing.getState(), S);
    EXPECT_FALSE(nothing.isValid());

    EXPECT_FALSE(ScriptObject::findGlobal(S, "notAFunction").beginCall());
    EXPECT_FALSE(ScriptObject::findGlobal(S, "missing").beginCall());
    EXPECT_FALSE(ScriptObject().beginCall());
    EXPECT_EQ(lua_gettop(S), top);
}

TEST_F(ScriptObjectTest, CallWithOneArgumentLeavesOnlyAnErrorMessage)
{
    ASSERT_EQ(lua.run("function store(v) stored = v end function reject(v) error('no ' .. v) end"), "");
    const int top = lua_gettop(L);

    lua_getglobal(L, "store");
    lua_pushstring(L, "kept");
    EXPECT_TRUE(ScriptObject::callWithOneArgument(L));
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_EQ(lua.eval("stored"), "kept");

    lua_getglobal(L, "reject");
    lua_pushstring(L, "way");
    EXPECT_FALSE(ScriptObject::callWithOneArgument(L));
    ASSERT_EQ(lua_gettop(L), top + 1);
    EXPECT_TRUE(endsWith(lua_tostring(L, -1), "no way"));
    lua_settop(L, top);
}

TEST_F(ScriptObjectTest, ReadsTheBoundLuaState)
{
    LuaState state(nullptr, nullptr, "test");
    lua_State* S = state.getLuaState();
    EXPECT_EQ(ScriptObject::findGlobal(S, "luaState").toLuaState(), &state);
    EXPECT_EQ(ScriptObject::findGlobal(S, "math").toLuaState(), nullptr);
    EXPECT_EQ(ScriptObject().toLuaState(), nullptr);
}

/// Checks before indexing: a Lua error raised here would skip the argument's destructor.
ScriptObject fieldX(ScriptObject table)
{
    return table.getType() == LUA_TTABLE ? table.getField("x") : ScriptObject();
}

TEST_F(ScriptObjectTest, BoundFunctionsTakeAndReturnScriptObjects)
{
    ASSERT_TRUE(bindGlobalFunction(L, "fieldX", &fieldX));
    EXPECT_EQ(lua.eval("fieldX({x = 'found'})"), "found");
    EXPECT_EQ(lua.eval("fieldX({})"), "nil");
    EXPECT_EQ(lua.eval("fieldX(nil)"), "nil");
    EXPECT_EQ(lua.eval("fieldX(7)"), "nil");
}

TEST(ScriptObjectLifetimeTest, ObjectsOutliveTheirClosedState)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_newtable(L);
    auto table = std::make_unique<ScriptObject>();
    table->setFromTop(L);
    table->setField("x", ScriptObject::createTable(L));
    auto copy = std::make_unique<ScriptObject>(*table);
    auto walk = std::make_unique<ScriptTableIterator>(*table);
    auto empty = std::make_unique<ScriptObject>(L);
    lua_close(L);

    const ScriptObject* objects[] = {table.get(), copy.get(), &walk->getKey(), empty.get()};
    for (const ScriptObject* object : objects)
    {
        EXPECT_EQ(object->getState(), nullptr);
        EXPECT_FALSE(object->isValid());
        EXPECT_EQ(object->getType(), LUA_TNIL);
        EXPECT_EQ(object->getField("x").getState(), nullptr);
        EXPECT_FALSE(object->beginCall());
    }
    EXPECT_TRUE(table->equals(ScriptObject()));
    ScriptObject copyAfterClose(*table);
    EXPECT_EQ(copyAfterClose.getState(), nullptr);
    walk->next();
    EXPECT_TRUE(*walk == ScriptTableIterator());
    table.reset();
    copy.reset();
    walk.reset();
    empty.reset();
}

TEST(ScriptObjectLifetimeTest, ObjectsOutliveAnOwnedLuaState)
{
    ScriptObject kept;
    {
        LuaState state(nullptr, nullptr, "test");
        ASSERT_TRUE(state.doString("keep = {1, 2, 3}"));
        kept = ScriptObject::findGlobal(state.getLuaState(), "keep");
        EXPECT_EQ(kept.getLength(), 3u);
    }
    EXPECT_FALSE(kept.isValid());
    EXPECT_EQ(kept.getLength(), 0u);
}

ScriptObject* s_captured = nullptr;

int capture(lua_State* L)
{
    s_captured->setFromIndex(L, 1);
    return 0;
}

TEST(ScriptObjectLifetimeTest, ObjectsTakenInACoroutineOutliveIt)
{
    RawLuaState lua;
    ScriptObject captured;
    s_captured = &captured;
    lua_register(lua.L, "capture", &capture);
    ASSERT_EQ(lua.run("local co = coroutine.create(function() capture({answer = 42}) end) "
                      "coroutine.resume(co) co = nil collectgarbage() collectgarbage()"),
              "");
    ASSERT_TRUE(captured.isValid());
    EXPECT_EQ(lua.run("collectgarbage()"), "");
    const ScriptObject answer = captured.getField("answer");
    lua_State* state = answer.getState();
    ASSERT_NE(state, nullptr);
    answer.push(state);
    EXPECT_EQ(lua_tonumber(state, -1), 42.0);
    lua_pop(state, 1);
    // Once the main thread comes by, the objects use it.
    ScriptObject fromMain(lua.L);
    EXPECT_EQ(captured.getState(), lua.L);
    s_captured = nullptr;
}

} // namespace
