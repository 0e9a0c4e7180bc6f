#include "qz/script/LuaState.h"

#include "qz/script/IScriptFileSource.h"
#include "qz/script/LuaVectorTypes.h"
#include "qz/script/ScriptClass.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/file/FileUtil.h"

#include "platform/sys/OptionalLibraries.h"

#include "LuaTestSupport.h"

#include "qz/script/LuaTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using qz::script::LuaState;
using namespace qz::script::test;

/// Answers that the debugger's module is loaded.
class AttachedDebugger : public qz::platform::sys::OptionalLibraries
{
public:
    AttachedDebugger() { install(this); }
    ~AttachedDebugger() override { install(nullptr); }
    bool load(const char* name) override { return std::string(name) == "LuaInject.dll"; }
};

/// The function that source compiles to, as the bytes lua_dump writes.
std::string dumpChunk(lua_State* L, const char* source)
{
    std::string bytes;
    EXPECT_EQ(luaL_loadstring(L, source), 0);
    lua_dump(
        L,
        [](lua_State*, const void* data, size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            return 0;
        },
        &bytes);
    lua_pop(L, 1);
    return bytes;
}

class LuaStateTest : public ::testing::Test
{
protected:
    LuaStateTest() : state(std::make_unique<LuaState>(&files, nullptr, "global")), L(state->getLuaState()) {}

    /// Runs a chunk in protected mode; the error text or "".
    std::string run(const char* code)
    {
        return qz::script::test::runChunk(L, code);
    }

    std::string eval(const char* expression)
    {
        const std::string code = std::string("__result = tostring(") + expression + ")";
        const std::string error = run(code.c_str());
        if (!error.empty())
            return "error: " + error;
        lua_getglobal(L, "__result");
        std::string result = lua_tostring(L, -1);
        lua_pop(L, 1);
        return result;
    }

    MapFileSource files;
    std::unique_ptr<LuaState> state;
    lua_State* L;
};

TEST_F(LuaStateTest, OwnedStateHasTheEngineGlobals)
{
    EXPECT_EQ(eval("QZ_SINGLE_LUA_STATE"), "true");
    EXPECT_EQ(eval("decoda_name"), "global");
    EXPECT_EQ(eval("getScriptClassName(luaState)"), "LuaState");
    EXPECT_EQ(eval("type(LuaState.getFileTimeStampHours)"), "function");
    EXPECT_EQ(eval("type(trackGlobal)"), "function");
    EXPECT_EQ(eval("type(loadstring)"), "function");
    EXPECT_EQ(eval("package.loaders[2] ~= nil and package.loaders[3] == nil and package.loaders[4] == nil"),
              "true");
    EXPECT_EQ(LuaState::findLuaState(L), state.get());
    EXPECT_TRUE(state->isOwner());
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaStateTest, ScriptsHaveNoIoOsNativeLibrariesOrDebug)
{
    const char* absent[] = {"io", "os", "debug", "package.loaded.io", "package.loaded.os", "package.loaded.debug",
                            "package.loadlib", "package.cpath"};
    for (const char* name : absent)
        EXPECT_EQ(eval(name), "nil") << name;
    EXPECT_TRUE(endsWith(run("require 'io'"), "Failed to open file data/script/io.lub for package io"));
    EXPECT_TRUE(endsWith(run("require 'debug'"), "Failed to open file data/script/debug.lub for package debug"));
}

TEST_F(LuaStateTest, CompiledScriptNamesEndInLub)
{
    struct Case
    {
        const char* name;
        const char* compiled;
    } cases[] = {
        {"data/script/init.lua", "data/script/init.lub"},
        {"x.lua", "x.lub"},
        {"lua", "lua"},
        {".lua", ".lua"},
        {"init.lub", "init.lub"},
        {"file.txt", "file.txt"},
        {"xxlua", "xxlub"}, // the last three characters only, without the dot
        {"xlua", "xlua"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(LuaState::toCompiledScriptName(c.name).equalsText(c.compiled)) << c.name;

    const std::string longName = std::string(600, 'a') + ".lua";
    EXPECT_EQ(LuaState::toCompiledScriptName(longName.c_str()).getLength(), 512u);
}

TEST_F(LuaStateTest, ModulePartsBecomeSnakeCaseFileNames)
{
    struct Case
    {
        const char* part;
        const char* file;
    } cases[] = {
        {"MainMenu", "main_menu"}, {"AIController", "ai_controller"}, {"aB", "a_b"}, {"AB", "ab"},
        {"Level2Boss", "level2boss"}, {"gui", "gui"}, {"", ""}, {"\xC3\x84" "Bc", "\xC3\x84" "bc"},
    };
    for (const Case& c : cases)
    {
        qz::string::TemporaryHeapString part(c.part);
        LuaState::toScriptFileName(part);
        EXPECT_TRUE(part.equalsText(c.file)) << c.part << " -> " << part.getChars();
    }
}

TEST_F(LuaStateTest, RequireReadsCompiledModulesOfTheScriptTree)
{
    files.files["data/script/gui/main_menu.lub"] =
        "local ok, message = pcall(function() error('here') end) return message";
    files.files["data/script/ai/ai_controller.lub"] = "return 'ai'";
    files.files["data/script/levels/start.lub"] = "return 'start'";
    files.files["data/script/mission/init.lub"] = "module(..., package.seeall) value = 3";
    EXPECT_EQ(eval("require 'gui.MainMenu'"), "data/script/gui/main_menu.lub:1: here");
    EXPECT_EQ(eval("require 'ai.AIController'"), "ai");
    EXPECT_EQ(eval("require 'data/script/levels/start.lua'"), "start");
    EXPECT_EQ(eval("(require 'mission.init').value"), "3");
    EXPECT_EQ(eval("mission.init.value"), "3");
}

TEST_F(LuaStateTest, EngineLoadersReadCompiledScripts)
{
    files.files["data/script/compiled.lub"] = dumpChunk(L, "answer = 6 * 7 return answer");
    EXPECT_EQ(eval("require 'compiled'"), "42");
    EXPECT_EQ(eval("dofile 'data/script/compiled.lua'"), "42");
    EXPECT_EQ(eval("loadfile('data/script/compiled.lua')()"), "42");
    ASSERT_EQ(run("answer = nil"), "");
    EXPECT_TRUE(state->doFile("data/script/compiled.lua"));
    EXPECT_EQ(eval("answer"), "42");
}

TEST_F(LuaStateTest, ScriptsLoadSourceTextOnly)
{
    const std::string bytes = dumpChunk(L, "return 6 * 7");
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, "chunk");
    // A reader that hands out the arguments of pieces() one by one, then nil.
    ASSERT_EQ(run("function pieces(...) local list, i = {...}, 0 "
                  "return function() i = i + 1 return list[i] end end"),
              "");
    const std::string refused = "binary chunks are refused: scripts load source text only";
    for (const char* load : {"loadstring(chunk)", "loadstring(chunk, 'named')", "load(pieces(chunk))",
                             "load(pieces('\\027', 'Lua', chunk:sub(5)))", "load(pieces(chunk:sub(1, 1)))",
                             "load(pieces('', '\\027return 1'))",
                             "loadstring('\\027return 1')"})
    {
        SCOPED_TRACE(load);
        EXPECT_EQ(eval((std::string("select('#', ") + load + ")").c_str()), "2");
        EXPECT_EQ(eval((std::string("(") + load + ")").c_str()), "nil");
        EXPECT_EQ(eval((std::string("select(2, ") + load + ")").c_str()), refused);
    }
    EXPECT_EQ(eval("string.dump"), "nil");
    EXPECT_EQ(eval("('').dump"), "nil");
    EXPECT_NE(run("loadstring(string.dump(function() end))").find("attempt to call field 'dump'"),
              std::string::npos);

    // Source text loads as the standard functions load it.
    EXPECT_EQ(eval("loadstring('return 1')()"), "1");
    EXPECT_EQ(eval("load(pieces('return ', '1 +', ' 2'))()"), "3");
    EXPECT_EQ(eval("select(2, loadstring('return (', 'named'))"), "[string \"named\"]:1: unexpected symbol near '<eof>'");
    EXPECT_EQ(eval("select(2, load(pieces('return (')))"), "(load):1: unexpected symbol near '<eof>'");
    EXPECT_TRUE(endsWith(eval("select(2, load(pieces({})))"), "reader function must return a string"));
    EXPECT_NE(run("loadstring()"), "");
    EXPECT_NE(run("load('return 1')"), "");
}

TEST_F(LuaStateTest, RequireFailuresKeepTheirMessages)
{
    files.files["data/script/broken.lub"] = "return (";
    files.files["data/script/path/module.lub"] = "module(...)";
    EXPECT_EQ(run("require 'gui.MainMenu'"),
              "qz::script::LuaState::luaRequireLoader - Failed to open file data/script/gui/main_menu.lub for "
              "package gui.MainMenu");
    EXPECT_NE(run("require 'broken'").find("module 'broken' not found:"), std::string::npos);
    EXPECT_EQ(run("require 'data/script/path/module.lua'"),
              "qz::script::LuaState::luaModule - Script data/script/path/module.lua must define module name "
              "(cannot use '...')");
    // The preload table is still asked first.
    EXPECT_EQ(eval("(function() package.preload.pre = function() return 'pre' end return require 'pre' end)()"),
              "pre");
}

TEST_F(LuaStateTest, PathsLeavingTheScriptTreeAreRefused)
{
    files.files["../secret.lub"] = "return 'secret'";
    files.files["/etc/secret.lub"] = "return 'secret'";
    files.files["data/../secret.lub"] = "return 'secret'";
    EXPECT_TRUE(endsWith(run("require '../secret.lua'"), "Refused path ../secret.lub for package ../secret.lua"));
    EXPECT_NE(run("require '/etc/secret.lua'"), "");
    EXPECT_NE(run("require 'data/../secret.lua'"), "");
    EXPECT_EQ(run("dofile '../secret.lua'"), "Failed to open file ../secret.lub");
    EXPECT_EQ(eval("select(2, loadfile '/etc/secret.lua')"), "Failed to open file /etc/secret.lub");
    EXPECT_FALSE(state->doFile("data/../secret.lua"));
    EXPECT_FALSE(state->scriptFileExists("../secret.lua"));
    EXPECT_TRUE(files.reads.empty());
}

TEST_F(LuaStateTest, DofileAndLoadfileReadTheVirtualFileSystem)
{
    files.files["data/script/values.lub"] = "return 1, 2, 3";
    files.files["data/script/broken.lub"] = "return (";
    EXPECT_EQ(eval("select('#', dofile 'data/script/values.lua')"), "3");
    EXPECT_EQ(run("dofile 'data/script/missing.lua'"), "Failed to open file data/script/missing.lub");
    EXPECT_NE(run("dofile 'data/script/broken.lua'").find("data/script/broken.lub:1:"), std::string::npos);
    EXPECT_EQ(eval("loadfile('data/script/values.lua')()"), "1");
    EXPECT_EQ(eval("select(2, loadfile 'data/script/missing.lua')"), "Failed to open file data/script/missing.lub");
    EXPECT_NE(eval("select(2, loadfile 'data/script/broken.lua')").find("data/script/broken.lub:1:"),
              std::string::npos);
    EXPECT_EQ(run("dofile()"), "Failed to open file ");
}

TEST_F(LuaStateTest, DoFileAndDoStringReportFailureAndRestoreTheStack)
{
    files.files["data/script/init.lub"] = "initialised = true";
    files.files["data/script/fails.lub"] = "error('no')";
    files.files["data/script/empty.lub"] = "";
    RecordingLogger log;
    lua_pushnumber(L, 1);
    EXPECT_TRUE(state->doString(""));
    EXPECT_TRUE(state->doString("counter = (counter or 0) + 1"));
    EXPECT_FALSE(state->doString("counter = "));
    EXPECT_FALSE(state->doString("error('runtime')"));
    EXPECT_TRUE(state->doFile("data/script/init.lua"));
    EXPECT_FALSE(state->doFile("data/script/fails.lua"));
    EXPECT_FALSE(state->doFile("data/script/missing.lua"));
    EXPECT_FALSE(state->doFile("data/script/empty.lua"));
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(eval("counter"), "1");
    EXPECT_EQ(eval("initialised"), "true");
    EXPECT_TRUE(state->scriptFileExists("data/script/init.lua"));
    EXPECT_FALSE(state->scriptFileExists("data/script/missing.lua"));
}

TEST_F(LuaStateTest, ScriptErrorsAreLoggedOnceWithTheirTraceback)
{
    struct Case
    {
        const char* code;
        const char* message; // after the chunk name; the traceback follows unless empty
        bool traceback;
    };
    const Case cases[] = {
        {"error('runtime')", ":1: runtime", true},
        {"local t t.x = 1", ":1: attempt to index local 't' (a nil value)", true},
        {"counter = ", ":1: unexpected symbol near '<eof>'", true},
        {"error({})", "(error object is a table value)", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        files.files["data/script/case.lub"] = c.code;
        for (const bool fromFile : {false, true})
        {
            RecordingLogger log;
            EXPECT_FALSE(fromFile ? state->doFile("data/script/case.lua") : state->doString(c.code));
            ASSERT_EQ(log.lines.size(), 1u);
            const std::string& line = log.lines[0];
            const std::string expected = std::string("LuaState - ") +
                                         (!c.traceback          ? ""
                                          : fromFile            ? "data/script/case.lub"
                                                                : "[string \"userChunk\"]") +
                                         c.message;
            EXPECT_EQ(line.substr(0, expected.size()), expected) << line;
            EXPECT_EQ(line.find("\nstack traceback:") == expected.size(), c.traceback) << line;
        }
    }
    RecordingLogger log;
    files.files["data/script/case.lub"] = "return 1";
    EXPECT_TRUE(state->doString("return 1"));
    EXPECT_TRUE(state->doFile("data/script/case.lua"));
    EXPECT_FALSE(state->doFile("data/script/missing.lua"));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaStateTest, ErrorHandlerAddsTracebackUnlessADebuggerIsAttached)
{
    auto failWithHandler = [&] {
        lua_pushcfunction(L, &LuaState::luaErrorHandler);
        EXPECT_EQ(luaL_loadstring(L, "local function f() error('deep') end f()"), 0);
        EXPECT_NE(lua_pcall(L, 0, 0, -2), 0);
        std::string message = lua_tostring(L, -1);
        lua_pop(L, 2);
        return message;
    };
    const std::string withTraceback = failWithHandler();
    EXPECT_NE(withTraceback.find("deep\nstack traceback:"), std::string::npos) << withTraceback;
    AttachedDebugger debugger;
    EXPECT_TRUE(endsWith(failWithHandler(), "deep"));
}

TEST_F(LuaStateTest, InstalledFunctionsCheckTheirArguments)
{
    struct Case
    {
        const char* code;
        const char* error; // "" for success
    } cases[] = {
        {"print('text')", ""},
        {"print(5)", ""},
        {"print()", "Function print expects 1 arguments, received 0."},
        {"print('a', 'b')", "Function print expects 1 arguments, received 2."},
        {"print(nil)", "Function print argument 1 is of invalid type 'nil'."},
        {"trackGlobal('name', {}, nil)", ""},
        {"trackGlobal('name', 1)", "Function trackGlobal expects 3 arguments, received 2."},
        {"trackGlobal({}, 1, 2)", "Function trackGlobal argument 1 is of invalid type 'table'."},
        {"LuaState.getFileTimeStampHours(nil)",
         "Function LuaState.getFileTimeStampHours argument 1 is of invalid type 'nil'."},
        {"getScriptClassName()", "Function getScriptClassName expects 1 arguments, received 0."},
        {"getScriptClassName({})", "Object is not user data"},
        {"getScriptClassName(newproxy())", "Object is not a script object reference"},
    };
    for (const Case& c : cases)
    {
        const std::string error = run(c.code);
        if (c.error[0] == '\0')
            EXPECT_EQ(error, "") << c.code;
        else
            EXPECT_TRUE(endsWith(error, c.error)) << c.code << ": " << error;
    }
    EXPECT_EQ(eval("getScriptClassName(nil)"), "nil");
}

TEST_F(LuaStateTest, FileTimeStampIsSplitIntoHoursAndSeconds)
{
    EXPECT_EQ(eval("LuaState.getFileTimeStampSeconds('/nonexistent/file.txt')"), "-1");
    EXPECT_EQ(eval("LuaState.getFileTimeStampHours('/nonexistent/file.txt')"), "0");

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "qz_lua_state_stamp.txt";
    std::ofstream(path) << "x";
    const std::int32_t stamp = qz::sys::file::getFileTimeStamp(path.c_str());
    lua_pushstring(L, path.c_str());
    lua_setglobal(L, "stampPath");
    EXPECT_EQ(eval("LuaState.getFileTimeStampHours(stampPath) * 3600 + LuaState.getFileTimeStampSeconds(stampPath)"),
              std::to_string(stamp));
    std::filesystem::remove(path);
}

TEST_F(LuaStateTest, CollectorRunsOnlyInExplicitSteps)
{
    // 200000 small tables would trigger several automatic cycles.
    ASSERT_EQ(run("for i = 1, 200000 do local t = {} end"), "");
    const int kilobytes = lua_gc(L, LUA_GCCOUNT, 0);
    EXPECT_GT(kilobytes, 4000);
    state->collectGarbageStep();
    state->collectGarbageStep();
    EXPECT_LT(lua_gc(L, LUA_GCCOUNT, 0), kilobytes);
    // Stopped again after the steps.
    const int afterSteps = lua_gc(L, LUA_GCCOUNT, 0);
    ASSERT_EQ(run("for i = 1, 200000 do local t = {} end"), "");
    EXPECT_GT(lua_gc(L, LUA_GCCOUNT, 0), afterSteps + 4000);
}

TEST_F(LuaStateTest, AsyncUseRunsOneStepPerUse)
{
    const std::int32_t users = LuaState::getAsyncUserCount();
    // Without a begin: the step runs on the caller, once.
    EXPECT_FALSE(state->isAsyncFinished());
    state->endAsyncUse();
    EXPECT_TRUE(state->isAsyncFinished());
    EXPECT_EQ(LuaState::getAsyncUserCount(), users);

    state->beginAsyncUse();
    EXPECT_TRUE(state->isInAsyncUse());
    EXPECT_FALSE(state->isAsyncFinished());
    EXPECT_EQ(LuaState::getAsyncUserCount(), users + 1);
    std::thread worker([this] { state->markAsyncFinished(); });
    worker.join();
    state->endAsyncUse();
    EXPECT_FALSE(state->isInAsyncUse());
    EXPECT_TRUE(state->isAsyncFinished());
    EXPECT_EQ(LuaState::getAsyncUserCount(), users);
    EXPECT_TRUE(state->supportsAsync());
}

TEST_F(LuaStateTest, WrappersShareTheStateAndOnlyTheOwnerClosesIt)
{
    std::vector<std::string> events;
    const LuaState* owner = state.get();
    auto connection = LuaState::destroyedSignal.connect([&](LuaState* destroyed) {
        // The raw state is still open while slots run.
        events.push_back(destroyed == owner ? "owner" : "wrapper");
        lua_State* raw = destroyed->getLuaState();
        lua_getglobal(raw, "QZ_SINGLE_LUA_STATE");
        EXPECT_TRUE(lua_toboolean(raw, -1));
        lua_pop(raw, 1);
    });
    {
        auto scene = std::make_unique<LuaState>(&files, L, "scene");
        EXPECT_FALSE(scene->isOwner());
        EXPECT_EQ(LuaState::findLuaState(L), state.get());
        EXPECT_TRUE(scene->doString("fromScene = 1"));
    }
    EXPECT_EQ(eval("fromScene"), "1");
    state.reset();
    EXPECT_EQ((std::vector<std::string>{"wrapper", "owner"}), events);
}

TEST_F(LuaStateTest, OverwrittenLuaStateGlobalLeavesLoadersWithoutFiles)
{
    files.files["data/script/a.lub"] = "return 1";
    ASSERT_EQ(run("luaState = nil"), "");
    EXPECT_EQ(LuaState::findLuaState(L), nullptr);
    EXPECT_TRUE(endsWith(run("require 'a'"), "Failed to open file data/script/a.lub for package a"));
    // The engine's own calls keep their file source.
    EXPECT_TRUE(state->doFile("data/script/a.lua"));
}

TEST_F(LuaStateTest, LaunchingTheDebuggerOnlyLogs)
{
    RecordingLogger log;
    LuaState::launchDebugger();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("qz::script::LuaState::launchDebugger - ", 0), 0u);
}

TEST_F(LuaStateTest, EveryOpenStateKeepsItsOwnClasses)
{
    // Each owning state registers the vector type and makes its own objects; using the
    // states in turn, closing one and opening another leaves the others' classes whole.
    auto makeState = [this] {
        auto made = std::make_unique<LuaState>(&files, nullptr, "state");
        qz::script::registerVC3ToLua(made->getLuaState());
        return made;
    };
    auto expectWorks = [](LuaState& lua, const char* name) {
        EXPECT_TRUE(lua.doString("local v = VC3(1, 2, 3) + VC3(1, 1, 1) r = v:getDotWith(VC3(1, 0, 0))")) << name;
        lua_getglobal(lua.getLuaState(), "r");
        EXPECT_EQ(lua_tonumber(lua.getLuaState(), -1), 2.0) << name;
        lua_pop(lua.getLuaState(), 1);
        EXPECT_EQ(LuaState::findLuaState(lua.getLuaState()), &lua) << name;
    };
    qz::script::registerVC3ToLua(L);
    auto second = makeState();
    expectWorks(*state, "first");
    expectWorks(*second, "second");
    expectWorks(*state, "first again");
    state.reset();
    auto third = makeState();
    expectWorks(*second, "second after close");
    expectWorks(*third, "third");
    expectWorks(*second, "second last");
}

} // namespace
