#include "qz/script/ScriptObject.h"

#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace qz::script;
using namespace qz::script::test;

class ScriptTableIteratorTest : public ::testing::Test
{
protected:
    RawLuaState lua;
    lua_State* L = lua.L;

    ScriptObject global(const char* name) { return ScriptObject::findGlobal(L, name); }

    std::string text(const ScriptObject& object)
    {
        object.push(L);
        lua_getglobal(L, "tostring");
        lua_insert(L, -2);
        lua_call(L, 1, 1);
        std::string result = lua_tostring(L, -1);
        lua_pop(L, 1);
        return result;
    }

    /// Every pair of the walk as key text to value text.
    std::map<std::string, std::string> walk(const ScriptObject& table)
    {
        std::map<std::string, std::string> pairs;
        for (ScriptTableIterator it(table); it != ScriptTableIterator(); it.next())
            pairs[text(it.getKey())] = text(it.getValue());
        return pairs;
    }
};

TEST_F(ScriptTableIteratorTest, WalksEveryPairOnce)
{
    ASSERT_EQ(lua.run("t = {'first', 'second', name = 'n', [true] = false, [2.5] = 'half'}"), "");
    const int top = lua_gettop(L);
    const std::map<std::string, std::string> expected = {
        {"1", "first"}, {"2", "second"}, {"name", "n"}, {"true", "false"}, {"2.5", "half"}};
    EXPECT_EQ(walk(global("t")), expected);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptTableIteratorTest, WalksThatFindNothingEqualTheEndAtOnce)
{
    ASSERT_EQ(lua.run("empty = {} number = 5"), "");
    for (const char* name : {"empty", "number", "missing"})
    {
        const ScriptTableIterator it(global(name));
        EXPECT_TRUE(it == ScriptTableIterator()) << name;
        EXPECT_EQ(it.getTable().getState(), nullptr) << name;
        EXPECT_EQ(it.getKey().getState(), nullptr) << name;
    }
    EXPECT_TRUE(ScriptTableIterator(ScriptObject()) == ScriptTableIterator());
}

TEST_F(ScriptTableIteratorTest, ExistingFieldsMayBeAssignedDuringAWalk)
{
    ASSERT_EQ(lua.run("t = {a = 1, b = 2, c = 3}"), "");
    const ScriptObject table = global("t");
    int steps = 0;
    for (ScriptTableIterator it(table); it != ScriptTableIterator(); it.next())
    {
        table.set(it.getKey(), ScriptObject(L));
        ++steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(lua.eval("next(t)"), "nil");
}

TEST_F(ScriptTableIteratorTest, IteratorsAreEqualAtTheSamePairOfTheSameTable)
{
    ASSERT_EQ(lua.run("t = {x = 1, y = 2} u = {x = 1, y = 2}"), "");
    ScriptTableIterator first(global("t"));
    ScriptTableIterator second(global("t"));
    EXPECT_TRUE(first == second);
    second.next();
    EXPECT_TRUE(first != second);
    first.next();
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(ScriptTableIterator(global("t")) != ScriptTableIterator(global("u")));
}

} // namespace
