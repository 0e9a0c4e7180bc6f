#include "qz/engine/base/treewalker/filter/commonfilter/MultiAnyPassWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiLevelWalkerThreadFilter.h"
#include "qz/filtering/IFilterResourceFinder.h"
#include "qz/filtering/MultiLevelFilterString.h"
#include "qz/string/DynamicString.h"

#include "../engine/base/treewalker/WalkerTestFilters.h"
#include "../script/LuaTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace qz::filtering {
namespace {

using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::engine::base::treewalker::filter::commonfilter::MultiLevelWalkerThreadFilter;
using qz::engine::base::treewalker::test::NameWalkerFilter;
using qz::engine::base::treewalker::test::namesFilter;

/// Live filter resources by resource name and by tree-node name.
class FakeFinder : public IFilterResourceFinder
{
public:
    IWalkerThreadFilter* findFilterByResourceName(const qz::string::DynamicString& name) override
    {
        const auto found = byResourceName.find(name.getChars());
        return found != byResourceName.end() ? found->second : nullptr;
    }
    IWalkerThreadFilter* findFilterByNodeName(const qz::string::DynamicString& name) override
    {
        const auto found = byNodeName.find(name.getChars());
        return found != byNodeName.end() ? found->second : nullptr;
    }

    std::map<std::string, IWalkerThreadFilter*> byResourceName;
    std::map<std::string, IWalkerThreadFilter*> byNodeName;
};

constexpr const char* SOURCE = "qz::filtering::FilteringModule::Impl::parseNewMultiLevelFilterFromStringForReal - ";

class MultiLevelFilterString : public ::testing::Test
{
protected:
    MultiLevelFilterString()
    {
        finder.byResourceName["All.qzfilt"] = &all;
        finder.byResourceName["Lights.qzfilt"] = &lights;
        finder.byResourceName[" Lights.qzfilt"] = &spacedLights;
        finder.byNodeName["Audio"] = &audio;
    }

    std::unique_ptr<MultiLevelWalkerThreadFilter> parse(const char* text)
    {
        return std::unique_ptr<MultiLevelWalkerThreadFilter>(parseMultiLevelFilterString(text, finder));
    }

    /// Registration logs its own diagnostics: done before the logger records.
    const bool registered = (qz::engine::base::filter::test::ensureClassesRegistered(), true);
    qz::script::test::RecordingLogger logger;
    FakeFinder finder;
    NameWalkerFilter all = namesFilter({"lamp", "speaker", "crate"});
    NameWalkerFilter lights = namesFilter({"lamp"});
    NameWalkerFilter spacedLights = namesFilter({"lamp"});
    NameWalkerFilter audio = namesFilter({"speaker"});
    qz::engine::base::filter::test::FilterTestNode lamp{"lamp"};
    qz::engine::base::filter::test::FilterTestNode speaker{"speaker"};
    qz::engine::base::filter::test::FilterTestNode crate{"crate"};
};

TEST_F(MultiLevelFilterString, DefaultStringGivesOneLevelWithTheResourcesFilter)
{
    for (const char* text : {"0,All", "0,All.qzfilt", "0,All|"})
    {
        const auto filter = parse(text);
        ASSERT_EQ(1u, filter->getLevelCount()) << text;
        EXPECT_EQ(1u, filter->getLevel(0)->getFilterCount()) << text;
        EXPECT_TRUE(filter->doesFilterAllow(&crate)) << text;
    }
    EXPECT_EQ(std::vector<std::string>{std::string(SOURCE) +
                                       "Encountered a malformed multi-level-filter string. The malformed string was: "
                                       "0,All|"},
              logger.lines);
}

TEST_F(MultiLevelFilterString, EmptyStringGivesNoLevelAndPassesNothing)
{
    const auto filter = parse("");
    EXPECT_EQ(0u, filter->getLevelCount());
    EXPECT_FALSE(filter->doesFilterAllow(&crate));
    EXPECT_EQ(1u, logger.lines.size());
    EXPECT_EQ(0u, parse(nullptr)->getLevelCount());
}

TEST_F(MultiLevelFilterString, BadEntriesAreSkippedAndTheRestIsUsed)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0,All|1,Lights,x", "Encountered a malformed multi-level-filter string. The malformed string was: "
                             "0,All|1,Lights,x"},
        {"0,All|1Lights", "Encountered a malformed multi-level-filter string. The malformed string was: "
                          "0,All|1Lights"},
        {"0,All| 1,Lights", "Expected multi-level-filter entry pair to have a filter level number first, but the "
                            "string \" 1\" is not an integer."},
        {"0,All|+1,Lights", "Expected multi-level-filter entry pair to have a filter level number first, but the "
                            "string \"+1\" is not an integer."},
        {"0,All|,Lights", "Expected multi-level-filter entry pair to have a filter level number first, but the "
                          "string \"\" is not an integer."},
        {"0,All|1,Missing", "Expected multi-level-filter entry pair to have a filter resource name as second pair, "
                            "but failed to find the filter resource \"Missing\"."},
        {"0,All|1,lights", "Expected multi-level-filter entry pair to have a filter resource name as second pair, "
                           "but failed to find the filter resource \"lights\"."},
    };
    for (const Case& c : cases)
    {
        logger.lines.clear();
        const auto filter = parse(c.text);
        EXPECT_EQ(1u, filter->getLevelCount()) << c.text;
        EXPECT_TRUE(filter->doesFilterAllow(&crate)) << c.text;
        EXPECT_EQ(std::vector<std::string>{std::string(SOURCE) + c.message}, logger.lines) << c.text;
    }
}

TEST_F(MultiLevelFilterString, LevelsBeyondTheCapEndTheParseAsMalformed)
{
    // Each level nests the one below: 300,000 of them once overflowed the stack in a check.
    std::string text = "0,All";
    for (int level = 1; level < 300000; ++level)
        text += "|" + std::to_string(level) + ",Lights";
    const auto filter = parse(text.c_str());
    EXPECT_EQ(MultiLevelWalkerThreadFilter::MAX_LEVELS, filter->getLevelCount());
    EXPECT_TRUE(filter->doesFilterAllow(&lamp));
    EXPECT_FALSE(filter->doesFilterAllow(&crate));
    ASSERT_EQ(1u, logger.lines.size());
    EXPECT_EQ(0u, logger.lines[0].rfind(std::string(SOURCE) + "Encountered a malformed multi-level-filter string.", 0));

    // The top level still takes alternatives once the cap is reached.
    logger.lines.clear();
    text = "0,All";
    for (int level = 1; level < 64; ++level)
        text += "|" + std::to_string(level) + ",Lights";
    text += "|63,Audio";
    const auto full = parse(text.c_str());
    EXPECT_EQ(64u, full->getLevelCount());
    EXPECT_EQ(2u, full->getLevel(63)->getFilterCount());
    EXPECT_TRUE(logger.lines.empty());
}

TEST_F(MultiLevelFilterString, SpaceAfterTheCommaBelongsToTheName)
{
    const auto filter = parse("0,All|1, Lights");
    ASSERT_EQ(2u, filter->getLevelCount());
    EXPECT_TRUE(logger.lines.empty());
    EXPECT_TRUE(filter->doesFilterAllow(&lamp));
    EXPECT_FALSE(filter->doesFilterAllow(&crate));
}

TEST_F(MultiLevelFilterString, LevelsNarrowAndNamesFallBackToTheNodeName)
{
    // Levels 2 and 3 behave as 0 and 1; a lower level after them is dropped.
    const auto filter = parse("2,All|3,Lights|0,Audio");
    ASSERT_EQ(2u, filter->getLevelCount());
    EXPECT_TRUE(filter->doesFilterAllow(&lamp));
    EXPECT_FALSE(filter->doesFilterAllow(&speaker));
    EXPECT_TRUE(logger.lines.empty());

    // Two entries of one level are alternatives; "Audio" is found by its node name only.
    const auto alternatives = parse("0,Lights|0,Audio|-1,All");
    ASSERT_EQ(1u, alternatives->getLevelCount());
    EXPECT_EQ(2u, alternatives->getLevel(0)->getFilterCount());
    EXPECT_TRUE(alternatives->doesFilterAllow(&lamp));
    EXPECT_TRUE(alternatives->doesFilterAllow(&speaker));
    EXPECT_FALSE(alternatives->doesFilterAllow(&crate));
}

} // namespace
} // namespace qz::filtering
