#include "qz/engine/base/filter/commonfilter/AllowAllObjectFilter.h"
#include "qz/engine/base/filter/commonfilter/DenyAllObjectFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/CompositeWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/InverseWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiAllPassWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiAnyPassWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiLevelWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/OrCompositeWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/scriptablefilter/ScriptableWalkerThreadFilter.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"

#include "../../../../script/LuaTestSupport.h"
#include "../WalkerTestFilters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace qz::engine::base::treewalker::filter::commonfilter {
namespace {

using qz::engine::base::filter::commonfilter::AllowAllObjectFilter;
using qz::engine::base::filter::commonfilter::DenyAllObjectFilter;
using test::NameWalkerFilter;
using test::namesFilter;

/// Nodes a, b and c, as the tests below ask about them.
class WalkerFilter : public ::testing::Test
{
protected:
    base::filter::test::FilterTestNode a{"a"};
    base::filter::test::FilterTestNode b{"b"};
    base::filter::test::FilterTestNode c{"c"};
    const DenyAllObjectFilter deny{};
};

TEST_F(WalkerFilter, CompositeWithoutChildFilterDescendsEverywhere)
{
    const CompositeWalkerThreadFilter denyObjects(&deny, nullptr);
    EXPECT_FALSE(denyObjects.doesFilterAllow(&a));
    EXPECT_FALSE(denyObjects.doesFilterAllowReport(&a));
    EXPECT_TRUE(denyObjects.doesFilterAllowChildren(&a));
    const CompositeWalkerThreadFilter denyChildren(&AllowAllObjectFilter::getShared(), &deny);
    EXPECT_TRUE(denyChildren.doesFilterAllowReport(&a));
    EXPECT_FALSE(denyChildren.doesFilterAllowChildren(&a));
    EXPECT_TRUE(denyChildren.isStandalone());
    EXPECT_EQ(nullptr, denyChildren.createChained(nullptr));
}

TEST_F(WalkerFilter, InverseOfAllowAllReportsNothingButDescendsWhereTheInnerDoes)
{
    const CompositeWalkerThreadFilter allowAll(&AllowAllObjectFilter::getShared(), nullptr);
    const InverseWalkerThreadFilter inverse(&allowAll);
    EXPECT_FALSE(inverse.doesFilterAllow(&a));
    EXPECT_FALSE(inverse.doesFilterAllowReport(&a));
    EXPECT_TRUE(inverse.doesFilterAllowChildren(&a));
    EXPECT_FALSE(inverse.isStandalone());

    // The inverse asks the inner filter's pass test, not its report test.
    const NameWalkerFilter passesA([](const std::string& n) { return n == "a"; },
                                   [](const std::string&) { return false; }, nullptr);
    std::unique_ptr<IWalkerThreadFilter> chained(inverse.createChained(const_cast<NameWalkerFilter*>(&passesA)));
    EXPECT_FALSE(chained->doesFilterAllowReport(&a));
    EXPECT_TRUE(chained->doesFilterAllowReport(&b));
}

TEST_F(WalkerFilter, EmptyAllPassAllowsEverythingEmptyAnyPassNothingAndBothAreStandalone)
{
    const MultiAllPassWalkerThreadFilter all(MultiAllPassWalkerThreadFilter::FilterList{});
    const MultiAnyPassWalkerThreadFilter any(MultiAnyPassWalkerThreadFilter::FilterList{});
    EXPECT_TRUE(all.doesFilterAllow(&a) && all.doesFilterAllowReport(&a) && all.doesFilterAllowChildren(&a));
    EXPECT_FALSE(any.doesFilterAllow(&a) || any.doesFilterAllowReport(&a) || any.doesFilterAllowChildren(&a));
    EXPECT_TRUE(all.isStandalone());
    EXPECT_TRUE(any.isStandalone());

    const NameWalkerFilter chainedKind(nullptr, nullptr, nullptr, false);
    const NameWalkerFilter onlyA = namesFilter({"a"});
    const NameWalkerFilter onlyB = namesFilter({"b"});
    EXPECT_FALSE(MultiAnyPassWalkerThreadFilter({&onlyA, &chainedKind}).isStandalone());
    EXPECT_TRUE(MultiAnyPassWalkerThreadFilter({&onlyA, &onlyB}).doesFilterAllowChildren(&b));
    EXPECT_FALSE(MultiAllPassWalkerThreadFilter({&onlyA, &onlyB}).doesFilterAllowChildren(&b));
}

TEST_F(WalkerFilter, OrCompositeWidensTheWalkerFilterAndChainsBehindThePreviousLevel)
{
    const NameWalkerFilter onlyA = namesFilter({"a"});
    const NameWalkerFilter onlyB = namesFilter({"b"});
    const OrCompositeWalkerThreadFilter aOrAll(&onlyA, &AllowAllObjectFilter::getShared(), nullptr);
    EXPECT_TRUE(aOrAll.doesFilterAllowReport(&c));
    EXPECT_FALSE(aOrAll.doesFilterAllowChildren(&c));
    const OrCompositeWalkerThreadFilter aOrNothing(&onlyA, &deny, &AllowAllObjectFilter::getShared());
    EXPECT_FALSE(aOrNothing.doesFilterAllow(&c));
    EXPECT_TRUE(aOrNothing.doesFilterAllowChildren(&c));
    EXPECT_FALSE(aOrNothing.isStandalone());

    std::unique_ptr<IWalkerThreadFilter> chained(aOrNothing.createChained(const_cast<NameWalkerFilter*>(&onlyB)));
    EXPECT_TRUE(chained->doesFilterAllow(&b));
    EXPECT_FALSE(chained->doesFilterAllow(&a));
}

TEST_F(WalkerFilter, MultiLevelWithoutLevelsAllowsNothing)
{
    const MultiLevelWalkerThreadFilter empty;
    EXPECT_FALSE(empty.doesFilterAllow(&a));
    EXPECT_FALSE(empty.doesFilterAllowReport(&a));
    EXPECT_FALSE(empty.doesFilterAllowChildren(&a));
}

TEST_F(WalkerFilter, MultiLevelClosesGapsAndDropsLowerOrNegativeLevels)
{
    NameWalkerFilter f0 = namesFilter({"a", "b", "c"});
    NameWalkerFilter f5 = namesFilter({"a", "b"});
    NameWalkerFilter f6 = namesFilter({"a", "c"});
    NameWalkerFilter f3 = namesFilter({"c"});
    MultiLevelWalkerThreadFilter levels;
    levels.addLevelFilter(&f0, 0);
    levels.addLevelFilter(&f5, 5);
    EXPECT_EQ(2u, levels.getLevelCount());
    EXPECT_EQ(4, levels.getLevelOffset());
    levels.addLevelFilter(&f6, 6);
    levels.addLevelFilter(&f3, 3);
    levels.addLevelFilter(&f3, -1);
    EXPECT_EQ(3u, levels.getLevelCount());
    EXPECT_EQ(1u, levels.getLevel(2)->getFilterCount());
    // Level 2 narrows level 1, which narrows level 0: only a passes all three.
    EXPECT_TRUE(levels.doesFilterAllow(&a));
    EXPECT_FALSE(levels.doesFilterAllow(&b));
    EXPECT_FALSE(levels.doesFilterAllow(&c));

    MultiLevelWalkerThreadFilter fromTwo;
    fromTwo.addLevelFilter(&f3, 2);
    fromTwo.addLevelFilter(&f0, 3);
    fromTwo.addLevelFilter(&f5, 2);
    EXPECT_EQ(2u, fromTwo.getLevelCount());
    EXPECT_TRUE(fromTwo.doesFilterAllow(&c));
    EXPECT_FALSE(fromTwo.doesFilterAllow(&a));
}

TEST_F(WalkerFilter, MultiLevelAlternativesOfALevelAnyPasses)
{
    NameWalkerFilter onlyA = namesFilter({"a"});
    NameWalkerFilter onlyB = namesFilter({"b"});
    MultiLevelWalkerThreadFilter levels;
    levels.addLevelFilter(&onlyA, 0);
    levels.addLevelFilter(&onlyB, 0);
    EXPECT_EQ(1u, levels.getLevelCount());
    EXPECT_TRUE(levels.doesFilterAllowReport(&a));
    EXPECT_TRUE(levels.doesFilterAllowReport(&b));
    EXPECT_FALSE(levels.doesFilterAllowReport(&c));
}

TEST_F(WalkerFilter, MultiLevelChainsFiltersThatMustBeChainedBehindTheLevelBelow)
{
    NameWalkerFilter ab = namesFilter({"a", "b"});
    NameWalkerFilter chainedKind([](const std::string& n) { return n != "a"; }, nullptr, nullptr, false);
    MultiLevelWalkerThreadFilter levels;
    levels.addLevelFilter(&ab, 0);
    levels.addLevelFilter(&chainedKind, 1);
    EXPECT_EQ(levels.getLevel(0), chainedKind.chainedBehind);
    // The chained copy (here: standalone in itself) takes the filter's place at level 1.
    EXPECT_TRUE(levels.doesFilterAllow(&c));

    // Inverting the previous level, as the native invert filter does in a filter string.
    const CompositeWalkerThreadFilter allowAll(&AllowAllObjectFilter::getShared(), nullptr);
    InverseWalkerThreadFilter invert(&allowAll);
    MultiLevelWalkerThreadFilter inverted;
    inverted.addLevelFilter(&ab, 0);
    inverted.addLevelFilter(&invert, 1);
    EXPECT_FALSE(inverted.doesFilterAllow(&a));
    EXPECT_TRUE(inverted.doesFilterAllow(&c));

    // A kind that must be chained but makes no copy is dropped above the first level.
    MultiLevelWalkerThreadFilter nested;
    MultiLevelWalkerThreadFilter notChainable;
    nested.addLevelFilter(&ab, 0);
    nested.addLevelFilter(&notChainable, 1);
    EXPECT_EQ(1u, nested.getLevelCount());
    // On the first level there is nothing to stand behind: it goes in as it is.
    nested.addLevelFilter(&invert, 0);
    EXPECT_EQ(2u, nested.getLevel(0)->getFilterCount());
}

TEST_F(WalkerFilter, StandaloneFilterAboveTheFirstLevelPassesOnlyWhatBothPass)
{
    NameWalkerFilter ab = namesFilter({"a", "b"});
    NameWalkerFilter bc = namesFilter({"b", "c"});
    MultiLevelWalkerThreadFilter levels;
    levels.addLevelFilter(&ab, 0);
    levels.addLevelFilter(&bc, 1);
    EXPECT_FALSE(levels.doesFilterAllow(&a));
    EXPECT_TRUE(levels.doesFilterAllow(&b));
    EXPECT_FALSE(levels.doesFilterAllowChildren(&c));
}

constexpr const char* COUNTING_SCRIPT = R"(
    inside = 0
    most = 0
    calls = 0
    function filters_t_filterObject(uh)
        inside = inside + 1
        if inside > most then most = inside end
        calls = calls + 1
        local spin = 0
        for i = 1, 200 do spin = spin + i end
        inside = inside - 1
        return true
    end
    function filters_t_filterChildIteration(uh) return false end
)";

TEST(WalkerFilterScriptable, TwoWalkerThreadsAreServedOneAfterTheOther)
{
    base::filter::test::ensureClassesRegistered();
    qz::script::test::MapFileSource files;
    qz::script::test::RecordingLogger logger;
    files.files["data/filter/t.lub"] = COUNTING_SCRIPT;
    qz::script::LuaState state(&files, nullptr, "filters");
    qz::script::registerUHToLua(state.getLuaState());
    const scriptablefilter::ScriptableWalkerThreadFilter filter(
        0, &state, qz::string::DynamicString("data/filter/t.lua"), qz::string::DynamicString("filters_t_filterObject"),
        qz::string::DynamicString("data/filter/t.lua"), qz::string::DynamicString("filters_t_filterChildIteration"));
    EXPECT_TRUE(filter.isStandalone());

    base::filter::test::FilterTestNode node("n");
    std::atomic<int> refused{0};
    auto ask = [&] {
        for (int i = 0; i < 200; ++i)
        {
            if (!filter.doesFilterAllowReport(&node) || filter.doesFilterAllowChildren(&node))
                ++refused;
        }
    };
    std::thread first(ask);
    std::thread second(ask);
    first.join();
    second.join();

    EXPECT_EQ(0, refused.load());
    EXPECT_TRUE(state.doString("assert(most == 1 and calls == 400)"));
    EXPECT_TRUE(logger.lines.empty());
}

} // namespace
} // namespace qz::engine::base::treewalker::filter::commonfilter
