#include "qz/engine/base/filter/scriptablefilter/ScriptableObjectFilter.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"

#include "../../../../script/LuaTestSupport.h"
#include "../../treebase/LuaTestSupport.h"
#include "../FilterTestNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace qz::engine::base::filter::scriptablefilter {
namespace {

using qz::string::DynamicString;

constexpr const char* FILTER_SCRIPT = R"(
    function keepAndAllow(uh) kept = uh; return true end
    function refuse(uh) return false end
    function answerNumber(uh) return 1 end
    function answerNothing(uh) end
    function raise(uh) error("broken filter") end
    filters = { nested = { allow = function(uh) return true end } }
    notAFunction = 3
)";

class ObjectFilterScriptable : public ::testing::Test
{
protected:
    ObjectFilterScriptable()
    {
        files.files["data/filter/test.lub"] = FILTER_SCRIPT;
        qz::script::registerUHToLua(state->getLuaState());
        node.setUH(handle::UH(0x20080003u));
    }

    std::unique_ptr<ScriptableObjectFilter> make(const char* function, const char* file = "data/filter/test.lua")
    {
        return std::make_unique<ScriptableObjectFilter>(7, state.get(), DynamicString(file), DynamicString(function));
    }

    /// How many log lines contain text.
    long logged(const std::string& text) const
    {
        return std::count_if(logger.lines.begin(), logger.lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::string global(const char* name) { return treebase::test::luaGlobalText(state->getLuaState(), name); }

    /// Registration logs its own diagnostics: done before the logger records.
    const bool registered = (test::ensureClassesRegistered(), true);
    qz::script::test::MapFileSource files;
    qz::script::test::RecordingLogger logger;
    std::unique_ptr<qz::script::LuaState> state = std::make_unique<qz::script::LuaState>(&files, nullptr, "filters");
    test::FilterTestNode node{"n"};
};

TEST_F(ObjectFilterScriptable, FunctionGetsTheNodesHandleAndItsBooleanDecides)
{
    EXPECT_TRUE(make("keepAndAllow")->doesFilterAllow(&node));
    EXPECT_FALSE(make("refuse")->doesFilterAllow(&node));
    EXPECT_TRUE(make("filters.nested.allow")->doesFilterAllow(&node));
    // The kept argument is a value of its own, still readable after the call.
    EXPECT_EQ("UH('0x20080003')", global("kept"));
    // Objects that are no tree nodes are asked about with the none handle.
    test::FilterTestNode* none = nullptr;
    EXPECT_TRUE(make("keepAndAllow")->doesFilterAllow(none));
    EXPECT_EQ("UH_NONE", global("kept"));
    EXPECT_TRUE(logger.lines.empty());
}

TEST_F(ObjectFilterScriptable, FailedCallsFailTheObjectAndAreReportedOncePerFilter)
{
    struct Case
    {
        const char* function;
        bool reported;
    };
    const Case cases[] = {{"answerNumber", true}, {"raise", true}, {"answerNothing", false}};
    for (const Case& c : cases)
    {
        logger.lines.clear();
        const auto filter = make(c.function);
        EXPECT_FALSE(filter->doesFilterAllow(&node)) << c.function;
        EXPECT_FALSE(filter->doesFilterAllow(&node)) << c.function;
        const std::string message = std::string("An error occurred while trying to use the scriptable filter: "
                                                "data/filter/test.lua, function ") +
                                    c.function;
        EXPECT_EQ(c.reported ? 1 : 0, logged(message)) << c.function;
        // Another filter of the same function reports its own first failure.
        EXPECT_FALSE(make(c.function)->doesFilterAllow(&node));
        EXPECT_EQ(c.reported ? 2 : 0, logged(message)) << c.function;
    }
}

TEST_F(ObjectFilterScriptable, MissingScriptOrFunctionIsReportedAtConstructionAndPassesNothing)
{
    const auto missingFunction = make("notAFunction");
    EXPECT_EQ(1, logged("Failed to find the given filter function after loading the given filter script "
                        "file.data/filter/test.luanotAFunction"));
    EXPECT_FALSE(missingFunction->doesFilterAllow(&node));
    EXPECT_FALSE(missingFunction->doesFilterAllow(&node));
    EXPECT_EQ(1, logged("An error occurred while trying to use the scriptable filter: data/filter/test.lua, "
                        "function notAFunction"));

    const auto missingFile = make("keepAndAllow", "data/filter/missing.lua");
    EXPECT_EQ(1, logged("Failed to load the given filter script file.data/filter/missing.lua"));
    // The function of the earlier script is still there, so the filter works all the same.
    EXPECT_TRUE(missingFile->doesFilterAllow(&node));

    ScriptableObjectFilter withoutState(1, nullptr, DynamicString("data/filter/test.lua"), DynamicString("refuse"));
    EXPECT_FALSE(withoutState.doesFilterAllow(&node));
    EXPECT_EQ(2, logged("Failed to load the given filter script file."));
}

} // namespace
} // namespace qz::engine::base::filter::scriptablefilter
