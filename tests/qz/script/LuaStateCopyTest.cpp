#include "qz/script/LuaState.h"

#include "qz/script/LuaVectorTypes.h"
#include "qz/script/ScriptObject.h"

#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <string>

namespace qz::script {
namespace {

using test::RawLuaState;

int s_finalised = 0;

int countFinaliser(lua_State*)
{
    ++s_finalised;
    return 0;
}

/// Gives the state a fresh raw state without the io library: a copy without merge replaces
/// the registry, after which io's own file finalisers no longer recognise their files.
lua_State* reopenWithoutIo(RawLuaState& state)
{
    lua_close(state.L);
    state.L = luaL_newstate();
    for (const lua_CFunction open : {luaopen_base, luaopen_package, luaopen_table, luaopen_string, luaopen_math,
                                     luaopen_debug})
    {
        lua_pushcfunction(state.L, open);
        lua_call(state.L, 0, 0);
    }
    return state.L;
}

/// A source and a destination raw state; the destination is wrapped by a LuaState.
class LuaStateCopyTest : public ::testing::Test
{
protected:
    LuaStateCopyTest() : destination(nullptr, reopenWithoutIo(target), "copy") {}

    /// Runs the copy protected; the error text, or "" on success.
    std::string copy(bool merge)
    {
        struct Call
        {
            LuaState* state;
            lua_State* source;
            bool merge;
        } call{&destination, source.L, merge};
        const int top = lua_gettop(target.L);
        const auto run = [](lua_State* L) -> int {
            auto* c = static_cast<Call*>(lua_touserdata(L, 1));
            c->state->copyFrom(c->source, c->merge);
            return 0;
        };
        std::string error;
        if (lua_cpcall(target.L, run, &call) != 0)
            error = lua_tostring(target.L, -1);
        lua_settop(target.L, top);
        return error;
    }

    /// A global userdata of four bytes whose metatable has a counting "__gc" and a "kind".
    void makeBox(const char* name, std::uint32_t bytes)
    {
        lua_State* L = source.L;
        std::memcpy(lua_newuserdata(L, sizeof bytes), &bytes, sizeof bytes);
        lua_newtable(L);
        lua_pushcfunction(L, &countFinaliser);
        lua_setfield(L, -2, "__gc");
        lua_newtable(L);
        lua_pushliteral(L, "box");
        lua_setfield(L, -2, "kind");
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_setglobal(L, name);
    }

    RawLuaState source;
    RawLuaState target;
    LuaState destination;
};

TEST_F(LuaStateCopyTest, CopiesEachValueKind)
{
    ASSERT_EQ(source.run("n = 1.5; b = true; s = 'text'; zero = 'a\\0b\\0'\n"
                         "t = {1, 2, x = {y = 3}, [true] = 'yes'}\n"
                         "local k = {}; keyed = {[k] = k}\n"
                         "f = function(a) return a * 2 end\n"
                         "cf = string.upper\n"
                         "obj = setmetatable({}, {__index = function(_, key) return key .. '!' end})"),
              "");
    lua_pushlightuserdata(source.L, &s_finalised);
    lua_setglobal(source.L, "light");
    ASSERT_EQ(copy(false), "");

    const struct
    {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"n", "1.5"},
        {"b", "true"},
        {"s", "text"},
        // Zero bytes stay: the whole text arrives, not the part before the first zero.
        {"#zero .. ':' .. zero:byte(2) .. zero:sub(3, 3) .. zero:byte(4)", "4:0b0"},
        {"t[1] + t[2] + t.x.y", "6"},
        {"t[true]", "yes"},
        {"next(keyed) == select(2, next(keyed))", "true"},
        {"f(21)", "42"},
        {"cf('abc')", "ABC"},
        {"obj.hi", "hi!"},
        {"type(light)", "userdata"},
        {"duplicateObjects", "nil"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(target.eval(c.expression), c.expected) << c.expression;
    lua_getglobal(target.L, "light");
    EXPECT_EQ(lua_touserdata(target.L, -1), &s_finalised);
    lua_pop(target.L, 1);
}

TEST_F(LuaStateCopyTest, SharedAndCyclicTablesAreCopiedOnce)
{
    ASSERT_EQ(source.run("a = {}; a.self = a; b = {inner = a, list = {a, a}}; c = a\n"
                         "ring = {}; ring.next = {back = ring}\n"
                         "glob = {g = _G}"),
              "");
    ASSERT_EQ(copy(false), "");
    for (const char* expression : {"a.self == a", "b.inner == a", "b.list[1] == b.list[2]", "c == a",
                                   "ring.next.back == ring", "glob.g == _G"})
        EXPECT_EQ(target.eval(expression), "true") << expression;
}

TEST_F(LuaStateCopyTest, LuaFunctionsKeepUpvalueValuesAndEnvironment)
{
    ASSERT_EQ(source.run("local n = 10\n"
                         "function get() return n end\n"
                         "function bump() n = n + 1 end\n"
                         "bump()\n"
                         "local function fact(x) if x <= 1 then return 1 end return x * fact(x - 1) end\n"
                         "factorial = fact\n"
                         "env = {k = 7}\n"
                         "function fromEnv() return k end\n"
                         "setfenv(fromEnv, env)"),
              "");
    ASSERT_EQ(copy(false), "");
    EXPECT_EQ(target.eval("get()"), "11");
    // The shared upvalue became one per function: bump no longer changes what get sees.
    EXPECT_EQ(target.run("bump()"), "");
    EXPECT_EQ(target.eval("get()"), "11");
    EXPECT_EQ(target.eval("factorial(5)"), "120");
    EXPECT_EQ(target.eval("fromEnv()"), "7");
    EXPECT_EQ(target.eval("getfenv(fromEnv) == env and getfenv(get) == _G"), "true");
}

TEST_F(LuaStateCopyTest, UserdataCopyHasSameBytesAndNoFinaliser)
{
    makeBox("box", 0xA1B2C3D4u);
    ASSERT_EQ(source.run("pair = {box, box}"), "");
    ASSERT_EQ(copy(false), "");

    lua_getglobal(target.L, "box");
    lua_getglobal(source.L, "box");
    ASSERT_EQ(lua_objlen(target.L, -1), sizeof(std::uint32_t));
    EXPECT_NE(lua_touserdata(target.L, -1), lua_touserdata(source.L, -1));
    EXPECT_EQ(std::memcmp(lua_touserdata(target.L, -1), lua_touserdata(source.L, -1), sizeof(std::uint32_t)), 0);
    lua_pop(target.L, 1);
    lua_pop(source.L, 1);
    EXPECT_EQ(target.eval("box.kind"), "box");
    EXPECT_EQ(target.eval("getmetatable(box).__gc"), "nil");
    EXPECT_EQ(target.eval("pair[1] == box and pair[2] == box"), "true");

    s_finalised = 0;
    ASSERT_EQ(target.run("box = nil; pair = nil; collectgarbage('collect')"), "");
    EXPECT_EQ(s_finalised, 0);
}

TEST_F(LuaStateCopyTest, ThreadsAreLeftOut)
{
    ASSERT_EQ(source.run("co = coroutine.create(function() end)\n"
                         "t = {co, 5, [co] = 1, keep = 'k'}"),
              "");
    ASSERT_EQ(copy(false), "");
    EXPECT_EQ(target.eval("co"), "nil");
    EXPECT_EQ(target.eval("t[1]"), "nil");
    EXPECT_EQ(target.eval("t[2] .. t.keep"), "5k");
    EXPECT_EQ(target.eval("(function() local n = 0 for _ in pairs(t) do n = n + 1 end return n end)()"), "2");
}

TEST_F(LuaStateCopyTest, RegistryIsReplacedOnlyWithoutMerge)
{
    ASSERT_EQ(source.run("lib = {v = 1}; package.loaded.lib = lib"), "");
    ASSERT_EQ(target.run("debug.getregistry().mine = 1"), "");
    ASSERT_EQ(copy(true), "");
    EXPECT_EQ(target.eval("debug.getregistry().mine"), "1");

    ASSERT_EQ(copy(false), "");
    EXPECT_EQ(target.eval("debug.getregistry().mine"), "nil");
    // The module table arrives once: the registry's entry and the global are one table.
    EXPECT_EQ(target.eval("debug.getregistry()._LOADED == package.loaded"), "true");
    EXPECT_EQ(target.eval("package.loaded.lib == lib"), "true");
}

TEST_F(LuaStateCopyTest, MergeKeepsExistingTablesAndSkipsUserdata)
{
    makeBox("box", 1);
    ASSERT_EQ(source.run("cfg = {over = 2, new = 3, sub = {b = 2}, holder = box}\n"
                         "alias = cfg\n"
                         "setmetatable(cfg, {__index = {fromMeta = 'm'}})"),
              "");
    ASSERT_EQ(target.run("cfg = {keep = 1, over = 1, sub = {a = 1}}; original = cfg"), "");
    ASSERT_EQ(copy(true), "");

    const struct
    {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"cfg == original", "true"},
        {"cfg.keep .. cfg.over .. cfg.new", "123"},
        {"cfg.sub.a .. cfg.sub.b", "12"},
        {"cfg.fromMeta", "m"},
        {"box", "nil"},
        {"cfg.holder", "nil"},
        // The source table was merged into the existing one: its other name finds that.
        {"alias == original", "true"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(target.eval(c.expression), c.expected) << c.expression;
}

TEST_F(LuaStateCopyTest, WithoutMergeGlobalsAreReplaced)
{
    ASSERT_EQ(source.run("cfg = {over = 2}"), "");
    ASSERT_EQ(target.run("cfg = {keep = 1, over = 1}; other = 'stays'"), "");
    ASSERT_EQ(copy(false), "");
    EXPECT_EQ(target.eval("cfg.keep"), "nil");
    EXPECT_EQ(target.eval("cfg.over"), "2");
    EXPECT_EQ(target.eval("other"), "stays");
}

TEST_F(LuaStateCopyTest, TooDeepNestingRaisesAndCleansUp)
{
    ASSERT_EQ(source.run("deep = {}; local t = deep; for i = 1, 20000 do t.n = {}; t = t.n end"), "");
    const int sourceTop = lua_gettop(source.L);
    const std::string error = copy(false);
    EXPECT_TRUE(test::endsWith(error, "values nested too deeply")) << error;
    EXPECT_EQ(lua_gettop(source.L), sourceTop);
    EXPECT_EQ(target.eval("duplicateObjects"), "nil");
}

TEST(LuaStateCopyOwnedTest, ACopyIntoAnOwningStateKeepsItsClassesScriptObjectsAndIdentity)
{
    // Called unprotected, as the engine calls it: it once ended the process here.
    LuaState from(nullptr, nullptr, "from");
    LuaState into(nullptr, nullptr, "into");
    registerVC3ToLua(from.getLuaState());
    registerVC3ToLua(into.getLuaState());
    lua_State* L = into.getLuaState();
    ASSERT_TRUE(from.doString("copied = VC3(1, 2, 3) settings = { speed = 4 }"));
    ASSERT_TRUE(into.doString("held = { x = 5 } function fail() error('boom') end"));
    ScriptObject held = ScriptObject::findGlobal(L, "held");
    ASSERT_TRUE(held.isValid());

    into.copyFrom(from.getLuaState(), false);

    EXPECT_EQ(LuaState::findLuaState(L), &into);
    EXPECT_TRUE(into.doString("local v = VC3(1, 2, 3) + VC3(1, 1, 1)\n"
                              "assert(v:getDotWith(VC3(1, 0, 0)) == 2)\n"
                              "assert(copied.x + copied.y + copied.z == 6)\n"
                              "assert(settings.speed == 4)"));
    held.push(L);
    lua_getfield(L, -1, "x");
    EXPECT_EQ(lua_tonumber(L, -1), 5.0);
    lua_pop(L, 2);
    // The error handler still has its traceback.
    const ScriptObject failing = ScriptObject::findGlobal(L, "fail");
    ASSERT_TRUE(failing.beginCall());
    const ScriptObject message = failing.endCall(0);
    message.push(L);
    const std::string text = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    EXPECT_NE(text.find("boom"), std::string::npos) << text;
    EXPECT_NE(text.find("stack traceback"), std::string::npos) << text;
}

TEST(LuaStateCopyOwnedTest, OpenFilesOfTheDestinationSurviveACopy)
{
    RawLuaState source;
    RawLuaState target;
    LuaState destination(nullptr, target.L, "copy");
    ASSERT_EQ(target.run("kept = io.tmpfile() kept:write('a') dropped = io.tmpfile()"), "");
    ASSERT_EQ(source.run("dropped = nil fromSource = 1"), "");
    destination.copyFrom(source.L, false);
    EXPECT_EQ(target.run("kept:write('b') kept:seek('set') assert(kept:read('*a') == 'ab') kept:close()\n"
                         "dropped = nil collectgarbage('collect')"),
              "");
    EXPECT_EQ(target.eval("fromSource"), "1");
}

} // namespace
} // namespace qz::script
