#include "qz/task/Scheduler.h"

#include "qz/task/Group.h"
#include "qz/task/Repeatable.h"
#include "qz/task/TaskTestHelpers.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using qz::task::Group;
using qz::task::Scheduler;
using namespace qz::task::testing;

TEST(SchedulerTest, GroupsAreSizedByTheProcessorCount)
{
    struct Case
    {
        std::uint32_t processors;
        std::uint32_t high;
        std::uint32_t normal;
        std::uint32_t low;
    };
    const Case cases[] = {{1, 1, 1, 3}, {8, 1, 8, 8}, {200, 1, 128, 128}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.processors);
        Scheduler scheduler(c.processors);
        EXPECT_EQ(c.high, scheduler.getThreadCount(Scheduler::priorityHigh));
        EXPECT_EQ(c.normal, scheduler.getThreadCount(Scheduler::priorityNormal));
        EXPECT_EQ(c.low, scheduler.getThreadCount(Scheduler::priorityLow));
        EXPECT_EQ(c.high + c.normal + c.low, scheduler.getThreadCount(Scheduler::allGroups));
        EXPECT_EQ(c.high + c.low, scheduler.getThreadCount(Scheduler::priorityHigh | Scheduler::priorityLow));
    }
}

TEST(SchedulerTest, PriorityCodesSelectGroupsOfTheInverseKindCodes)
{
    Scheduler scheduler(2);
    EXPECT_EQ(Group::kindHigh, scheduler.getGroup(Scheduler::priorityHigh).getKind());
    EXPECT_EQ(Group::kindNormal, scheduler.getGroup(Scheduler::priorityNormal).getKind());
    EXPECT_EQ(Group::kindLow, scheduler.getGroup(Scheduler::priorityLow).getKind());
    EXPECT_EQ(&scheduler.getGroup(Scheduler::priorityNormal), &scheduler.getGroup(3));

    EXPECT_EQ(0x02000000u, scheduler.createTaskSet(Scheduler::priorityHigh));
    EXPECT_EQ(0x02000000u, scheduler.createTaskSet(Scheduler::priorityLow));
    EXPECT_EQ(0x02000000u, scheduler.createTaskSet(Scheduler::priorityNormal));
    EXPECT_EQ(0x02000001u, scheduler.createTaskSet(9)) << "other codes use the normal group";
}

TEST(SchedulerTest, TasksRunOnTheWorkersOfTheirGroup)
{
    Scheduler scheduler(2);
    RecordingTask high;
    RecordingTask normal;
    RecordingTask background;

    const std::uint32_t highSet = scheduler.createTaskSet(Scheduler::priorityHigh);
    const std::uint32_t normalSet = scheduler.createTaskSet(Scheduler::priorityNormal);
    ASSERT_TRUE(scheduler.addTask(Scheduler::priorityHigh, highSet, Group::modeNormal, &high, nullptr));
    ASSERT_TRUE(scheduler.addTasks(Scheduler::priorityNormal, normalSet, Group::modeNormal, &normal, 4, nullptr));
    scheduler.addBackgroundTask(&background, nullptr);
    scheduler.waitForTaskSet(Scheduler::priorityHigh, highSet);
    scheduler.waitForTaskSet(Scheduler::priorityNormal, normalSet);
    scheduler.waitForGroups(Scheduler::priorityLow);

    ASSERT_EQ(1u, high.count());
    EXPECT_EQ("SchedulerWorker, high", high.runs()[0].threadName);
    ASSERT_EQ(4u, normal.count());
    for (const RunRecord& run : normal.runs())
        EXPECT_EQ(0u, run.threadName.rfind("SchedulerWorker, normal", 0)) << run.threadName;
    ASSERT_EQ(1u, background.count());
    EXPECT_EQ("SchedulerWorker, low", background.runs()[0].threadName);
}

TEST(SchedulerTest, WaitForGroupsReturnsOnlyAfterARunningTaskHasFinished)
{
    Scheduler scheduler(2);
    GateTask running;
    std::thread waiter;
    ScopeExit cleanup([&] {
        running.gate.set();
        if (waiter.joinable())
            waiter.join();
    });

    const std::uint32_t set = scheduler.createTaskSet(Scheduler::priorityNormal);
    ASSERT_TRUE(scheduler.addTask(Scheduler::priorityNormal, set, Group::modeNormal, &running, nullptr));
    ASSERT_TRUE(running.startedEvent.wait());

    Event returned;
    int finishedAtReturn = -1;
    waiter = std::thread([&] {
        scheduler.synchronize();
        finishedAtReturn = running.finished.load();
        returned.set();
    });
    EXPECT_FALSE(returned.wait(std::chrono::milliseconds(50)));
    running.gate.set();
    ASSERT_TRUE(returned.wait());
    waiter.join();
    EXPECT_EQ(1, finishedAtReturn);
    EXPECT_TRUE(scheduler.getRepeatable().isEnabled());
}

TEST(SchedulerTest, WaitForGroupsAndPauseLeavesTheIntervalTasksPaused)
{
    Scheduler scheduler(2);
    scheduler.waitForGroupsAndPause(Scheduler::allGroups);
    EXPECT_FALSE(scheduler.getRepeatable().isEnabled());
    scheduler.waitForGroups(Scheduler::allGroups);
    EXPECT_TRUE(scheduler.getRepeatable().isEnabled());
}

} // namespace
