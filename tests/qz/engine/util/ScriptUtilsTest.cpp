#include "qz/engine/util/ScriptUtils.h"

#include "qz/script/LuaTestSupport.h"

#include "qz/script/LuaState.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace qz::engine::util {
namespace {

using qz::script::test::MapFileSource;
using qz::script::test::RecordingLogger;

TEST(ScriptUtils, RunsAFileAndReportsMissingOrFailingOnes)
{
    MapFileSource files;
    files.files["data/script/ok.lub"] = "ranOk = 1";
    files.files["data/script/broken.lub"] = "error('boom')";
    qz::script::LuaState state(&files, nullptr, "global");
    RecordingLogger log;

    EXPECT_TRUE(runScriptFile(&state, "data/script/ok.lua"));
    lua_getglobal(state.getLuaState(), "ranOk");
    EXPECT_EQ(lua_tonumber(state.getLuaState(), -1), 1);
    lua_pop(state.getLuaState(), 1);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_FALSE(runScriptFile(&state, "data/script/missing.lua"));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("ScriptUtils::runScriptFile - Script file doesn't exist: data/script/missing.lua"),
              std::string::npos);

    EXPECT_FALSE(runScriptFile(&state, "data/script/broken.lua"));
    EXPECT_NE(log.lines.back().find("ScriptUtils::runScriptFile - Failed to run script file: data/script/broken.lua"),
              std::string::npos);
    EXPECT_EQ(lua_gettop(state.getLuaState()), 0);
    EXPECT_FALSE(runScriptFile(nullptr, "data/script/ok.lua"));
    EXPECT_FALSE(runScriptFile(&state, nullptr));
}

TEST(ScriptUtils, OptionalScriptMayBeMissingButMustRun)
{
    MapFileSource files;
    files.files["data/script/ok.lub"] = "ranOptional = 1";
    files.files["data/script/syntax.lub"] = "this is not lua";
    qz::script::LuaState state(&files, nullptr, "global");
    RecordingLogger log;

    EXPECT_TRUE(runScriptFileOptional(&state, "data/script/missing.lua"));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(runScriptFileOptional(&state, "data/script/ok.lua"));
    lua_getglobal(state.getLuaState(), "ranOptional");
    EXPECT_EQ(lua_tonumber(state.getLuaState(), -1), 1);
    lua_pop(state.getLuaState(), 1);

    EXPECT_FALSE(runScriptFileOptional(&state, "data/script/syntax.lua"));
    EXPECT_NE(log.lines.back().find("ScriptUtils::runScriptFileOptional - Failed to run script file: "
                                    "data/script/syntax.lua"),
              std::string::npos);
    EXPECT_FALSE(runScriptFile(&state, "data/script/syntax.lua"));
    EXPECT_FALSE(runScriptFileOptional(nullptr, "data/script/ok.lua"));
}

} // namespace
} // namespace qz::engine::util
