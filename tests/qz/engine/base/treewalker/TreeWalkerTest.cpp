#include "qz/engine/base/treewalker/TreeWalkHandle.h"
#include "qz/engine/base/treewalker/TreeWalkerDepthIterator.h"
#include "qz/engine/base/treewalker/TreeWalkerIterator.h"
#include "qz/engine/base/treewalker/TreeWalkerMultiThreaded.h"
#include "qz/engine/base/treewalker/TreeWalkerSingleThreaded.h"
#include "qz/engine/base/treewalker/TreeWalkerThread.h"

#include "WalkerTestFilters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace qz::engine::base::treewalker {
namespace {

using Names = std::vector<std::string>;
using test::NameRecorder;
using test::NameWalkerFilter;

/// root
///   a
///     a1
///     a2
///       a21
///   b
///   c
///     c1
class TreeWalker : public ::testing::Test
{
protected:
    TreeWalker()
    {
        root = nodes.node("root");
        a = nodes.node("a", root);
        nodes.node("a1", a);
        a2 = nodes.node("a2", a);
        nodes.node("a21", a2);
        nodes.node("b", root);
        c = nodes.node("c", root);
        nodes.node("c1", c);
    }

    Names walk(const filter::IWalkerThreadFilter& filter, bool includeAncestors, std::int32_t reportOrder,
               std::int32_t childOrder, std::int32_t maxDepth = DEFAULT_MAX_DEPTH)
    {
        NameRecorder recorder;
        TreeWalkerSingleThreaded walker;
        walker.setRoot(root);
        walker.setFilter(&filter);
        walker.setListener(&recorder);
        walker.setIncludeAncestors(includeAncestors);
        walker.setOrder(reportOrder, childOrder);
        walker.setMaxDepth(maxDepth);
        walker.walk();
        return recorder.names;
    }

    /// A walk of one walker thread with the given thread budget, run without start so that
    /// every child order may split.
    Names walkWithBudget(const filter::IWalkerThreadFilter& filter, bool includeAncestors, std::int32_t reportOrder,
                         std::int32_t childOrder, std::int32_t budget)
    {
        NameRecorder recorder;
        TreeWalkerThread thread(nullptr, root, &filter, &recorder, includeAncestors, reportOrder, childOrder,
                                DEFAULT_MAX_DEPTH, -1, -1, budget);
        thread.run();
        EXPECT_TRUE(thread.isFinished());
        return recorder.names;
    }

    base::filter::test::NodeStore nodes;
    base::filter::test::FilterTestNode* root = nullptr;
    base::filter::test::FilterTestNode* a = nullptr;
    base::filter::test::FilterTestNode* a2 = nullptr;
    base::filter::test::FilterTestNode* c = nullptr;
    const NameWalkerFilter all{nullptr, nullptr, nullptr};
};

TEST_F(TreeWalker, ReportOrdersAndChildOrders)
{
    struct Case
    {
        std::int32_t reportOrder;
        std::int32_t childOrder;
        Names expected;
    };
    const Case cases[] = {
        {1, 1, {"a1", "a21", "a2", "a", "b", "c1", "c", "root"}},
        {3, 3, {"a1", "a21", "a2", "a", "b", "c1", "c", "root"}},
        {5, 1, {"a1", "a21", "a2", "a", "b", "c1", "c", "root"}},
        {1, 4, {"c1", "c", "b", "a21", "a2", "a1", "a", "root"}},
        {2, 1, {"root", "a", "a1", "a2", "a21", "b", "c", "c1"}},
        {4, 3, {"root", "a", "a1", "a2", "a21", "b", "c", "c1"}},
        {2, 4, {"root", "c", "c1", "b", "a", "a2", "a21", "a1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, walk(all, false, c.reportOrder, c.childOrder)) << c.reportOrder << "/" << c.childOrder;
}

TEST_F(TreeWalker, DepthBudgetLimitsTheDescentAndZeroReportsOnlyTheRoot)
{
    EXPECT_EQ(Names({"root"}), walk(all, false, 2, 1, 0));
    EXPECT_EQ(Names({"root", "a", "b", "c"}), walk(all, false, 2, 1, 1));
    EXPECT_EQ(Names({"root", "a", "a1", "a2", "b", "c", "c1"}), walk(all, false, 2, 1, 2));
    const NameWalkerFilter notRoot([](const std::string&) { return true; },
                                   [](const std::string& n) { return n != "root"; }, nullptr);
    EXPECT_EQ(Names(), walk(notRoot, false, 2, 1, 0));
}

TEST_F(TreeWalker, RefusedChildrenStopTheDescentButTheNodeMayStillBeReported)
{
    const NameWalkerFilter notBelowA(nullptr, nullptr, [](const std::string& n) { return n != "a"; });
    EXPECT_EQ(Names({"root", "a", "b", "c", "c1"}), walk(notBelowA, false, 2, 1));
}

TEST_F(TreeWalker, AncestorsOfReportedNodesAreAddedInTheOrderAsked)
{
    const NameWalkerFilter onlyA21AndC1(nullptr, [](const std::string& n) { return n == "a21" || n == "c1"; },
                                        nullptr);
    EXPECT_EQ(Names({"a21", "c1"}), walk(onlyA21AndC1, false, 1, 1));
    EXPECT_EQ(Names({"a21", "a2", "a", "c1", "c", "root"}), walk(onlyA21AndC1, true, 1, 1));
    EXPECT_EQ(Names({"root", "a", "a2", "a21", "c", "c1"}), walk(onlyA21AndC1, true, 4, 3));
    EXPECT_EQ(Names({"root", "c", "c1", "a", "a2", "a21"}), walk(onlyA21AndC1, true, 4, 4));
    // Parent first without the buffered order: ancestors still follow their branch.
    EXPECT_EQ(Names({"a21", "a2", "a", "c1", "c", "root"}), walk(onlyA21AndC1, true, 2, 1));
    // A node refused for reporting is reported only as an ancestor.
    const NameWalkerFilter onlyB(nullptr, [](const std::string& n) { return n == "b"; }, nullptr);
    EXPECT_EQ(Names({"root", "b"}), walk(onlyB, true, 4, 3));
}

TEST_F(TreeWalker, AChainDeeperThanAnyStackWalksInEveryOrder)
{
    // The walk keeps its path on the heap: a 100,000-deep chain once overflowed the stack.
    constexpr std::int32_t DEPTH = 100000;
    base::filter::test::NodeStore chain;
    treebase::IObjectTreeNode* top = chain.node("top");
    treebase::IObjectTreeNode* parent = top;
    for (std::int32_t i = 1; i < DEPTH; ++i)
        parent = chain.node(i == DEPTH - 1 ? "bottom" : "link", parent);
    const NameWalkerFilter onlyBottom(nullptr, [](const std::string& n) { return n == "bottom"; }, nullptr);
    struct Case
    {
        std::int32_t reportOrder;
        std::int32_t childOrder;
        bool includeAncestors;
        std::int32_t maxDepth;
        std::size_t reported;
    };
    const Case cases[] = {
        {1, 1, false, DEPTH, DEPTH}, {2, 4, false, DEPTH, DEPTH},          {4, 3, true, DEPTH, DEPTH},
        {2, 1, false, 10, 11},       {1, 1, false, DEPTH / 2, DEPTH / 2 + 1},
    };
    for (const Case& c : cases)
    {
        NameRecorder recorder;
        TreeWalkerSingleThreaded walker;
        walker.setRoot(top);
        walker.setFilter(c.includeAncestors ? static_cast<const filter::IWalkerThreadFilter*>(&onlyBottom) : &all);
        walker.setListener(&recorder);
        walker.setIncludeAncestors(c.includeAncestors);
        walker.setOrder(c.reportOrder, c.childOrder);
        walker.setMaxDepth(c.maxDepth);
        walker.walk();
        ASSERT_EQ(c.reported, recorder.names.size()) << c.reportOrder << "/" << c.maxDepth;
        const bool parentFirst = c.reportOrder == 2 || c.reportOrder == 4;
        EXPECT_EQ(parentFirst ? "top" : (c.maxDepth < DEPTH - 1 ? "link" : "bottom"), recorder.names.front());
    }
}

TEST_F(TreeWalker, SlicedWalksReportWhatUnslicedWalksReport)
{
    const NameWalkerFilter someReported(nullptr, [](const std::string& n) { return n.size() != 1 || n == "b"; },
                                        nullptr);
    for (const NameWalkerFilter* filter : {&all, &someReported})
    {
        for (bool includeAncestors : {false, true})
        {
            for (std::int32_t reportOrder : {1, 2, 4})
            {
                for (std::int32_t childOrder : {1, 3, 4})
                {
                    const Names unsliced = walkWithBudget(*filter, includeAncestors, reportOrder, childOrder, 1);
                    for (std::int32_t budget : {2, 3, 8})
                    {
                        EXPECT_EQ(unsliced, walkWithBudget(*filter, includeAncestors, reportOrder, childOrder, budget))
                            << includeAncestors << " " << reportOrder << "/" << childOrder << " budget " << budget;
                    }
                }
            }
        }
    }
}

TEST_F(TreeWalker, ThreadSplitsOnlyInTheNaturalChildOrderAndSpendsItsBudget)
{
    NameRecorder recorder;
    TreeWalkerThread sliced(nullptr, root, &all, &recorder, false, 1, 1, DEFAULT_MAX_DEPTH, -1, -1, 8);
    sliced.start();
    // Three children: two slice threads, the third walked by the thread itself.
    EXPECT_EQ(6, sliced.getThreadBudget());
    EXPECT_TRUE(sliced.getResult());

    TreeWalkerThread unsplit(nullptr, root, &all, &recorder, false, 1, 3, DEFAULT_MAX_DEPTH, -1, -1, 8);
    unsplit.start();
    EXPECT_EQ(1, unsplit.getThreadBudget());
}

TEST_F(TreeWalker, MultiThreadedWalkerReportsInTheSameOrder)
{
    NameRecorder recorder;
    TreeWalkerMultiThreaded walker(nullptr);
    EXPECT_TRUE(walker.isFinished());
    walker.setRoot(root);
    walker.setFilter(&all);
    walker.setListener(&recorder);
    walker.start();
    EXPECT_TRUE(walker.isRunning());
    EXPECT_TRUE(walker.isFinished());
    walker.finish();
    EXPECT_FALSE(walker.isRunning());
    EXPECT_EQ(Names({"a1", "a21", "a2", "a", "b", "c1", "c", "root"}), recorder.names);
}

TEST_F(TreeWalker, IteratorHandsOutTheReportsAndThenNullEveryTime)
{
    TreeWalkerIterator iterator(root, &all, nullptr, 1);
    Names names;
    while (treebase::IObjectTreeNode* node = iterator.next())
        names.push_back(NameWalkerFilter::nameOf(node));
    EXPECT_EQ(Names({"a", "b", "c", "root"}), names);
    EXPECT_TRUE(iterator.isDrained());
    EXPECT_EQ(nullptr, iterator.next());
    EXPECT_EQ(nullptr, iterator.next());

    const NameWalkerFilter nothing([](const std::string&) { return false; }, [](const std::string&) { return false; },
                                   nullptr);
    TreeWalkerIterator empty(root, &nothing, nullptr, DEFAULT_MAX_DEPTH);
    EXPECT_EQ(nullptr, empty.next());
    EXPECT_EQ(nullptr, empty.next());
}

TEST_F(TreeWalker, DepthIteratorCountsDepthsAcrossUnreportedParents)
{
    const auto listed = [](const std::string& n) {
        return n == "root" || n == "a" || n == "a21" || n == "b" || n == "c1";
    };
    const NameWalkerFilter someNodes(nullptr, listed, nullptr);
    TreeWalkHandle handle(root, &someNodes, nullptr, false, DEFAULT_MAX_DEPTH, true);
    ASSERT_NE(nullptr, handle.getDepthIterator());
    std::vector<std::pair<std::string, std::int32_t>> seen;
    std::int32_t depth = 0;
    while (treebase::IObjectTreeNode* node = handle.getDepthIterator()->nextWithDepth(depth))
        seen.emplace_back(NameWalkerFilter::nameOf(node), depth);
    EXPECT_EQ(-1, depth);
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"root", 0}, {"a", 1}, {"a21", 3}, {"b", 1}, {"c1", 2}};
    EXPECT_EQ(expected, seen);
}

TEST_F(TreeWalker, WalkHandleReportsParentsFirstWithAncestorsAndNaturalSiblings)
{
    const NameWalkerFilter onlyA21AndB(nullptr, [](const std::string& n) { return n == "a21" || n == "b"; }, nullptr);
    TreeWalkHandle handle(root, &onlyA21AndB, nullptr, true, DEFAULT_MAX_DEPTH, false);
    EXPECT_EQ(nullptr, handle.getDepthIterator());
    Names names;
    while (treebase::IObjectTreeNode* node = handle.getIterator()->next())
        names.push_back(NameWalkerFilter::nameOf(node));
    EXPECT_EQ(Names({"root", "a", "a2", "a21", "b"}), names);
}

TEST_F(TreeWalker, WalksOnSeveralThreadsShareOneFilterAndConsumersReadOnAnother)
{
    const Names expected = walk(all, true, 4, 3);
    std::vector<Names> results(4);
    std::vector<std::thread> threads;
    for (Names& result : results)
    {
        threads.emplace_back([&] {
            TreeWalkHandle handle(root, &all, nullptr, true, DEFAULT_MAX_DEPTH, false);
            while (treebase::IObjectTreeNode* node = handle.getIterator()->next())
                result.push_back(NameWalkerFilter::nameOf(node));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const Names& result : results)
        EXPECT_EQ(expected, result);

    // A walk on its own thread reports into an iterator that this thread drains meanwhile.
    TreeWalkerSingleThreaded walker;
    TreeWalkerIterator iterator(root, &all, nullptr, 0, &walker);
    walker.setMaxDepth(DEFAULT_MAX_DEPTH);
    std::atomic<bool> done{false};
    std::thread producer([&] {
        walker.walk();
        done = true;
    });
    Names drained;
    for (;;)
    {
        const bool finished = done.load();
        while (treebase::IObjectTreeNode* node = iterator.next())
            drained.push_back(NameWalkerFilter::nameOf(node));
        if (finished)
            break;
    }
    producer.join();
    EXPECT_EQ(Names({"root", "a1", "a21", "a2", "a", "b", "c1", "c", "root"}), drained);
}

} // namespace
} // namespace qz::engine::base::treewalker
