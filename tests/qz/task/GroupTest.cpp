#include "qz/task/Group.h"

#include "qz/task/TaskTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using qz::task::Group;
using qz::task::ISchedulerTask;
using qz::task::TaskParameters;
using namespace qz::task::testing;

constexpr std::uint32_t indexOf(std::uint32_t handle)
{
    return handle & 0x00FFFFFFu;
}

constexpr std::uint32_t generationOf(std::uint32_t handle)
{
    return handle >> 24;
}

/// A correct wait never returns within this; used only to see that a wait is still blocked.
constexpr std::chrono::milliseconds stillBlockedProbe{50};

TEST(GroupTest, HandedOutGenerationsRunTwoToTwoFiftyFourThenOne)
{
    Group group(0, Group::kindNormal);
    std::vector<std::uint32_t> generations;
    for (int i = 0; i < 300; ++i)
    {
        const std::uint32_t handle = group.createTaskSet();
        ASSERT_EQ(0u, indexOf(handle));
        generations.push_back(generationOf(handle));
        group.cancelTaskSet(handle);
    }
    EXPECT_EQ(2u, generations[0]);
    EXPECT_EQ(254u, generations[252]);
    EXPECT_EQ(1u, generations[253]);
    EXPECT_EQ(2u, generations[254]);
    for (std::uint32_t generation : generations)
    {
        EXPECT_NE(0u, generation);
        EXPECT_NE(255u, generation);
    }
}

TEST(GroupTest, FirstHandleIsIndexZeroGenerationTwoAndRecord257IsAppended)
{
    Group group(0, Group::kindNormal);
    EXPECT_EQ(0x02000000u, group.createTaskSet());
    for (std::uint32_t i = 1; i < Group::reservedTaskSets; ++i)
        ASSERT_EQ(0x02000000u | i, group.createTaskSet());
    EXPECT_EQ(0x02000000u | 256u, group.createTaskSet());
}

TEST(GroupTest, StaleHandleIsRefusedAndLeavesTheRecordsNextOwnerAlone)
{
    Group group(0, Group::kindNormal);
    RecordingTask task;
    const std::uint32_t stale = group.createTaskSet();
    group.cancelTaskSet(stale);
    const std::uint32_t current = group.createTaskSet();
    ASSERT_EQ(indexOf(stale), indexOf(current));
    IntParameters parameters({1, 2});
    ASSERT_TRUE(group.addTasks(current, Group::modeNormal, &task, 2, parameters.data()));

    EXPECT_FALSE(group.addTasks(stale, Group::modeNormal, &task, 1, nullptr));
    EXPECT_FALSE(group.setFinalTask(stale, &task, nullptr));
    EXPECT_FALSE(group.addTasks(0x02000000u | 77u, Group::modeNormal, &task, 1, nullptr)) << "record never handed out";
    EXPECT_EQ(0u, group.taskSetState(stale));
    // Without workers a wait runs queued tasks: a stale wait must not run the new owner's.
    group.waitForTaskSet(stale);
    EXPECT_EQ(0u, task.count());
    // Cancelling through the stale handle would drop the new owner's tasks and free its record.
    group.cancelTaskSet(stale);
    EXPECT_EQ(Group::stateQueued, group.taskSetState(current));
    EXPECT_NE(indexOf(current), indexOf(group.createTaskSet()));

    group.waitForTaskSet(current);
    EXPECT_EQ((std::vector<int>{1, 2}), task.values());
}

TEST(GroupTest, RunsComeOutInTheOrderTheirModePlacesThem)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> modes;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"urgent runs at the head come out reversed", {Group::modeUrgent}, {3, 2, 1}},
        {"normal runs at the tail keep their order", {Group::modeNormal}, {1, 2, 3}},
        {"an urgent batch overtakes a normal one", {Group::modeNormal, Group::modeUrgent}, {3, 2, 1, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Group group(0, Group::kindNormal);
        RecordingTask task;
        IntParameters parameters({1, 2, 3});
        const std::uint32_t set = group.createTaskSet();
        for (std::uint32_t mode : c.modes)
            ASSERT_TRUE(group.addTasks(set, mode, &task, 3, parameters.data()));
        group.waitForTaskSet(set);
        EXPECT_EQ(c.expected, task.values());
        for (const RunRecord& run : task.runs())
            EXPECT_EQ(0u, run.threadIndex);
    }
}

TEST(GroupTest, WithoutWorkersAWaitRunsTheQueueInOrderUntilItsSetIsDone)
{
    Group group(0, Group::kindNormal);
    RecordingTask task;
    const std::uint32_t other = group.createTaskSet();
    const std::uint32_t awaited = group.createTaskSet();
    const std::pair<std::uint32_t, int> queue[] = {{other, 10}, {awaited, 20}, {other, 11}, {awaited, 21}, {other, 12}};
    for (const auto& [set, value] : queue)
    {
        TaskParameters parameters{&value, sizeof(int), "file=GroupTest, line=1"};
        ASSERT_TRUE(group.addTasks(set, Group::modeNormal, &task, 1, &parameters));
    }

    group.waitForTaskSet(awaited);
    EXPECT_EQ((std::vector<int>{10, 20, 11, 21}), task.values());
    EXPECT_EQ(Group::stateQueued, group.taskSetState(other));
    EXPECT_TRUE(group.isBusy());

    group.waitUntilIdle();
    EXPECT_EQ((std::vector<int>{10, 20, 11, 21, 12}), task.values());
    EXPECT_FALSE(group.isBusy());
}

TEST(GroupTest, OnlyCompleteParameterBlocksOfAtMost56BytesAreCopied)
{
    int value = 7;
    const std::uint8_t big[57] = {};
    struct Case
    {
        const char* name;
        TaskParameters block;
        bool copied;
        std::uint32_t size;
    };
    const Case cases[] = {
        {"complete", {&value, sizeof(int), "file=GroupTest, line=2"}, true, sizeof(int)},
        {"56 bytes", {big, 56, "file=GroupTest, line=2"}, true, 56},
        {"no data", {nullptr, sizeof(int), "file=GroupTest, line=2"}, false, 0},
        {"no size", {&value, 0, "file=GroupTest, line=2"}, false, 0},
        {"no location", {&value, sizeof(int), nullptr}, false, 0},
        {"larger than a node holds", {big, 57, "file=GroupTest, line=2"}, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Group group(0, Group::kindNormal);
        RecordingTask task;
        const std::uint32_t set = group.createTaskSet();
        value = 7;
        ASSERT_TRUE(group.addTasks(set, Group::modeNormal, &task, 1, &c.block));
        value = 8; // the queued run keeps its own copy
        group.waitForTaskSet(set);
        const std::vector<RunRecord> runs = task.runs();
        ASSERT_EQ(1u, runs.size());
        EXPECT_EQ(c.size, runs[0].size);
        EXPECT_EQ(c.copied, runs[0].hasLocation);
        if (c.copied && c.size == sizeof(int))
        {
            EXPECT_EQ(7, runs[0].value);
        }
    }
}

/// Holds each of its runs until `expected` runs have arrived, so that every worker of a group
/// takes exactly one; records who ran it.
class BarrierTask : public RecordingTask
{
public:
    explicit BarrierTask(int expected) : m_expected(expected) {}
    void run(const TaskParameters& parameters, std::uint32_t context, std::uint32_t threadIndex) override
    {
        RecordingTask::run(parameters, context, threadIndex);
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_arrived;
        m_changed.notify_all();
        if (!m_changed.wait_for(lock, generousTimeout, [this] { return m_arrived >= m_expected; }))
            m_timedOut = true;
    }
    bool timedOut()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_timedOut;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_expected;
    int m_arrived = 0;
    bool m_timedOut = false;
};

TEST(GroupTest, KindCodeNamesAndPrioritisesEachWorker)
{
    struct Expected
    {
        const char* name;
        std::int32_t priority;
    };
    struct Case
    {
        std::uint32_t kind;
        std::vector<Expected> workers; // by thread index 1..N
    };
    const Case cases[] = {
        {Group::kindHigh, {{"SchedulerWorker, high", 1}}},
        {Group::kindNormal,
         {{"SchedulerWorker, normal-1", -1}, {"SchedulerWorker, normal", 0}, {"SchedulerWorker, normal", 0}}},
        {Group::kindLow, {{"SchedulerWorker, low", -2}, {"SchedulerWorker, low", -2}, {"SchedulerWorker, low", -2}}},
        {7, {{"Scheduler::Worker (undefined)", 0}, {"Scheduler::Worker (undefined)", 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const std::uint32_t count = static_cast<std::uint32_t>(c.workers.size());
        Group group(count, c.kind);
        ASSERT_EQ(count, group.getThreadCount());
        BarrierTask task(static_cast<int>(count));
        const std::uint32_t set = group.createTaskSet();
        ASSERT_TRUE(group.addTasks(set, Group::modeNormal, &task, count, nullptr));
        group.waitForTaskSet(set);
        ASSERT_FALSE(task.timedOut());

        std::vector<RunRecord> runs = task.runs();
        ASSERT_EQ(count, runs.size());
        std::vector<bool> seen(count + 1, false);
        for (const RunRecord& run : runs)
        {
            ASSERT_GE(run.threadIndex, 1u);
            ASSERT_LE(run.threadIndex, count);
            EXPECT_FALSE(seen[run.threadIndex]) << "one run per worker";
            seen[run.threadIndex] = true;
            EXPECT_EQ(c.workers[run.threadIndex - 1].name, run.threadName);
            EXPECT_EQ(c.workers[run.threadIndex - 1].priority, run.threadPriority);
        }
    }
}

TEST(GroupTest, AwaitedSetMovesAheadAndItsLaterTasksJoinItsLeadingRun)
{
    Group group(1, Group::kindHigh);
    RecordingTask task;
    const std::uint32_t awaited = group.createTaskSet();
    const std::uint32_t other = group.createTaskSet();

    // Holds the one worker; once released it queues one more normal task of the awaited set.
    struct AddingGate : GateTask
    {
        Group* group = nullptr;
        std::uint32_t set = 0;
        ISchedulerTask* task = nullptr;
        int value = 4;
        void beforeReturn() override
        {
            TaskParameters parameters{&value, sizeof(int), "file=GroupTest, line=3"};
            group->addTasks(set, Group::modeNormal, task, 1, &parameters);
        }
    } blocker;
    blocker.group = &group;
    blocker.set = awaited;
    blocker.task = &task;

    std::thread waiter;
    std::vector<int> valuesWhenDone;
    Event waitReturned;
    ScopeExit cleanup([&] {
        blocker.gate.set();
        if (waiter.joinable())
            waiter.join();
    });

    ASSERT_TRUE(group.addTasks(awaited, Group::modeNormal, &blocker, 1, nullptr));
    ASSERT_TRUE(blocker.startedEvent.wait());
    IntParameters others({101, 102});
    IntParameters own({2, 3});
    ASSERT_TRUE(group.addTasks(other, Group::modeNormal, &task, 2, others.data()));
    ASSERT_TRUE(group.addTasks(awaited, Group::modeNormal, &task, 2, own.data()));

    waiter = std::thread([&] {
        group.waitForTaskSet(awaited);
        valuesWhenDone = task.values();
        waitReturned.set();
    });
    ASSERT_TRUE(waitUntil([&] { return group.getAwaitedHandle() == awaited; }));

    // While the set is awaited: an urgent task of another set goes behind the awaited run,
    // an urgent one of the awaited set goes to the head.
    IntParameters urgentOther({100});
    IntParameters urgentOwn({1});
    ASSERT_TRUE(group.addTasks(other, Group::modeUrgent, &task, 1, urgentOther.data()));
    ASSERT_TRUE(group.addTasks(awaited, Group::modeUrgent, &task, 1, urgentOwn.data()));
    blocker.gate.set();

    ASSERT_TRUE(waitReturned.wait());
    waiter.join();
    group.waitForTaskSet(other);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 100, 101, 102}), task.values());
    ASSERT_GE(valuesWhenDone.size(), 4u);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), std::vector<int>(valuesWhenDone.begin(), valuesWhenDone.begin() + 4));
    EXPECT_EQ(Group::noTaskSet, group.getAwaitedHandle());
}

TEST(GroupTest, WaitReturnsOnlyAfterTheLastRunAndTheFinalTaskItReleases)
{
    Group group(2, Group::kindNormal);
    GateTask last;
    RecordingTask replaced;
    RecordingTask finalTask;
    std::thread waiter;
    ScopeExit cleanup([&] {
        last.gate.set();
        if (waiter.joinable())
            waiter.join();
    });

    const std::uint32_t set = group.createTaskSet();
    ASSERT_TRUE(group.addTasks(set, Group::modeNormal, &last, 1, nullptr));
    ASSERT_TRUE(last.startedEvent.wait());
    EXPECT_EQ(Group::stateRunning, group.taskSetState(set));
    int finalValue = 9;
    TaskParameters finalParameters{&finalValue, sizeof(int), "file=GroupTest, line=4"};
    ASSERT_TRUE(group.setFinalTask(set, &replaced, nullptr));
    ASSERT_TRUE(group.setFinalTask(set, &finalTask, &finalParameters));
    finalValue = 10;

    Event returned;
    int lastFinishedAtReturn = -1;
    std::size_t finalRunsAtReturn = 0;
    waiter = std::thread([&] {
        group.waitForTaskSet(set);
        lastFinishedAtReturn = last.finished.load();
        finalRunsAtReturn = finalTask.count();
        returned.set();
    });
    EXPECT_FALSE(returned.wait(stillBlockedProbe));
    last.gate.set();
    ASSERT_TRUE(returned.wait());
    waiter.join();

    EXPECT_EQ(1, lastFinishedAtReturn);
    EXPECT_EQ(1u, finalRunsAtReturn);
    EXPECT_EQ((std::vector<int>{9}), finalTask.values());
    EXPECT_EQ(0u, replaced.count());
    EXPECT_EQ(0u, group.taskSetState(set));
}

TEST(GroupTest, FinalTaskOfADoneSetIsQueuedAtOnce)
{
    Group group(0, Group::kindNormal);
    RecordingTask finalTask;
    const std::uint32_t set = group.createTaskSet();
    ASSERT_TRUE(group.setFinalTask(set, &finalTask, nullptr));
    EXPECT_EQ(Group::stateQueued, group.taskSetState(set));
    group.waitForTaskSet(set);
    EXPECT_EQ(1u, finalTask.count());
}

TEST(GroupTest, CancelDropsQueuedRunsWaitsForTheRunningOneAndFreesTheRecord)
{
    Group group(1, Group::kindHigh);
    GateTask running;
    RecordingTask queued;
    std::thread canceller;
    ScopeExit cleanup([&] {
        running.gate.set();
        if (canceller.joinable())
            canceller.join();
    });

    const std::uint32_t set = group.createTaskSet();
    ASSERT_TRUE(group.addTasks(set, Group::modeNormal, &running, 1, nullptr));
    ASSERT_TRUE(running.startedEvent.wait());
    ASSERT_TRUE(group.addTasks(set, Group::modeNormal, &queued, 3, nullptr));

    Event cancelled;
    int finishedAtReturn = -1;
    canceller = std::thread([&] {
        group.cancelTaskSet(set);
        finishedAtReturn = running.finished.load();
        cancelled.set();
    });
    EXPECT_FALSE(cancelled.wait(stillBlockedProbe));
    running.gate.set();
    ASSERT_TRUE(cancelled.wait());
    canceller.join();

    EXPECT_EQ(1, finishedAtReturn);
    ASSERT_TRUE(waitUntil([&] { return !group.isBusy(); }));
    EXPECT_EQ(0u, queued.count());
    EXPECT_FALSE(group.addTasks(set, Group::modeNormal, &queued, 1, nullptr));
    const std::uint32_t next = group.createTaskSet();
    EXPECT_EQ(indexOf(set), indexOf(next));
    EXPECT_EQ(generationOf(set) + 1, generationOf(next));
}

TEST(GroupTest, CancellingASetWhoseRunsAreAllQueuedReleasesAThreadWaitingForIt)
{
    Group group(1, Group::kindHigh);
    GateTask blocker;
    RecordingTask queued;
    RecordingTask rescue;
    const std::uint32_t set = group.createTaskSet();
    std::thread waiter;
    std::thread canceller;
    Event waitReturned;
    Event cancelled;
    ScopeExit cleanup([&] {
        blocker.gate.set();
        // Should the waiter hang, one more run of the set completes it, so the test fails
        // instead of hanging.
        if (!waitReturned.wait(generousTimeout))
            group.addTasks(set, Group::modeNormal, &rescue, 1, nullptr);
        if (waiter.joinable())
            waiter.join();
        if (canceller.joinable())
            canceller.join();
    });

    ASSERT_TRUE(group.addTasks(Group::noTaskSet, Group::modeNormal, &blocker, 1, nullptr));
    ASSERT_TRUE(blocker.startedEvent.wait());
    ASSERT_TRUE(group.addTasks(set, Group::modeNormal, &queued, 2, nullptr));
    waiter = std::thread([&] {
        group.waitForTaskSet(set);
        waitReturned.set();
    });
    ASSERT_TRUE(waitUntil([&] { return group.getAwaitedHandle() == set; }));

    canceller = std::thread([&] {
        group.cancelTaskSet(set);
        cancelled.set();
    });
    EXPECT_TRUE(waitReturned.wait());
    EXPECT_TRUE(cancelled.wait());
    EXPECT_EQ(0u, queued.count());
    EXPECT_EQ(0u, rescue.count());
}

TEST(GroupTest, FinalTaskLeftInACancelledSetNeverRunsForTheRecordsNextOwner)
{
    Group group(0, Group::kindNormal);
    RecordingTask work;
    RecordingTask finalTask;
    const std::uint32_t set = group.createTaskSet();
    ASSERT_TRUE(group.addTasks(set, Group::modeNormal, &work, 1, nullptr));
    ASSERT_TRUE(group.setFinalTask(set, &finalTask, nullptr));
    group.cancelTaskSet(set);

    const std::uint32_t next = group.createTaskSet();
    ASSERT_EQ(indexOf(set), indexOf(next));
    ASSERT_TRUE(group.addTasks(next, Group::modeNormal, &work, 1, nullptr));
    group.waitForTaskSet(next);
    group.waitUntilIdle();
    EXPECT_EQ(1u, work.count());
    EXPECT_EQ(0u, finalTask.count());
}

TEST(GroupTest, WaitUntilIdleSkipsARunWithAnEmptyQueueButWaitsForQueuedWork)
{
    Group group(1, Group::kindHigh);
    GateTask first;
    GateTask second;
    RecordingTask queued;
    std::thread idleWaiter;
    ScopeExit cleanup([&] {
        first.gate.set();
        second.gate.set();
        if (idleWaiter.joinable())
            idleWaiter.join();
    });

    ASSERT_TRUE(group.addTasks(Group::noTaskSet, Group::modeNormal, &first, 1, nullptr));
    ASSERT_TRUE(first.startedEvent.wait());
    EXPECT_TRUE(group.isBusy());
    group.waitUntilIdle(); // queue empty: returns although a run goes on
    EXPECT_EQ(0, first.finished.load());
    first.gate.set();
    ASSERT_TRUE(waitUntil([&] { return !group.isBusy(); }));

    ASSERT_TRUE(group.addTasks(Group::noTaskSet, Group::modeNormal, &second, 1, nullptr));
    ASSERT_TRUE(second.startedEvent.wait());
    ASSERT_TRUE(group.addTasks(Group::noTaskSet, Group::modeNormal, &queued, 2, nullptr));
    Event idle;
    std::size_t queuedRunsAtReturn = 0;
    idleWaiter = std::thread([&] {
        group.waitUntilIdle();
        queuedRunsAtReturn = queued.count();
        idle.set();
    });
    EXPECT_FALSE(idle.wait(stillBlockedProbe));
    second.gate.set();
    ASSERT_TRUE(idle.wait());
    idleWaiter.join();
    EXPECT_EQ(2u, queuedRunsAtReturn);
    EXPECT_FALSE(group.isBusy());
}

/// Counts its run and queues `fanOut` children one level less deep in its own set.
class SpawningTask : public ISchedulerTask
{
public:
    struct Parameters
    {
        Group* group;
        std::atomic<int>* counter;
        std::uint32_t set;
        int depth;
    };
    static constexpr int fanOut = 2;

    const char* getName() const override { return "SpawningTask"; }
    void run(const TaskParameters& parameters, std::uint32_t, std::uint32_t) override
    {
        Parameters p;
        std::memcpy(&p, parameters.data, sizeof(p));
        p.counter->fetch_add(1);
        if (p.depth == 0)
            return;
        Parameters child = p;
        child.depth = p.depth - 1;
        TaskParameters blocks[fanOut];
        for (TaskParameters& block : blocks)
            block = TaskParameters{&child, sizeof(child), "file=GroupTest, line=5"};
        p.group->addTasks(p.set, child.depth % 2 == 0 ? Group::modeNormal : Group::modeUrgent, this, fanOut, blocks);
    }
};

TEST(GroupTest, ConcurrentSetsEachWaitForEveryRunIncludingRunsQueuedByTheirTasks)
{
    Group group(4, Group::kindNormal);
    SpawningTask task;
    constexpr int producers = 4;
    constexpr int rounds = 20;
    constexpr int rootsPerRound = 5;
    constexpr int depth = 2;
    constexpr int runsPerRoot = 1 + 2 + 4;
    std::atomic<int> wrongCounts{0};

    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
    {
        threads.emplace_back([&] {
            std::atomic<int> counter{0};
            const std::uint32_t set = group.createTaskSet();
            for (int round = 1; round <= rounds; ++round)
            {
                SpawningTask::Parameters root{&group, &counter, set, depth};
                TaskParameters blocks[rootsPerRound];
                for (TaskParameters& block : blocks)
                    block = TaskParameters{&root, sizeof(root), "file=GroupTest, line=6"};
                group.addTasks(set, round % 2 == 0 ? Group::modeUrgent : Group::modeNormal, &task, rootsPerRound,
                               blocks);
                group.waitForTaskSet(set);
                if (counter.load() != round * rootsPerRound * runsPerRoot)
                    wrongCounts.fetch_add(1);
            }
            group.cancelTaskSet(set);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrongCounts.load());
    group.waitUntilIdle();
    EXPECT_TRUE(waitUntil([&] { return !group.isBusy(); }));
}

TEST(GroupTest, OneAddWakesAWorkerForEveryRun)
{
    constexpr std::uint32_t workers = 4;
    Group group(workers, Group::kindNormal);
    GateTask task;
    ScopeExit openGate([&] { task.gate.set(); });
    const std::uint32_t set = group.createTaskSet();

    ASSERT_TRUE(group.addTasks(set, Group::modeNormal, &task, workers, nullptr));
    // Every run holds its worker, so all of them run at once only if each was woken.
    EXPECT_TRUE(waitUntil([&] { return task.started.load() == static_cast<int>(workers); }));
    task.gate.set();
    group.waitForTaskSet(set);
    EXPECT_EQ(static_cast<int>(workers), task.finished.load());
}

TEST(GroupTest, RunsAddedNearTheWorkSemaphoresMaximumFillItToTheMaximum)
{
    Group group(0, Group::kindNormal);
    RecordingTask task;
    ASSERT_TRUE(group.getWorkSemaphore().release(Group::semaphoreMaximum - 2));
    const std::uint32_t set = group.createTaskSet();

    ASSERT_TRUE(group.addTasks(set, Group::modeNormal, &task, 5, nullptr));
    EXPECT_EQ(Group::semaphoreMaximum, group.getWorkSemaphore().getCount());
    group.waitForTaskSet(set);
    EXPECT_EQ(5u, task.count());
}

} // namespace

namespace {

/// Appends its name to a shared list each time it runs.
class NamedTask : public ISchedulerTask
{
public:
    NamedTask(char name, std::string& ran) : m_name(name), m_ran(ran) {}
    const char* getName() const override { return "NamedTask"; }
    void run(const TaskParameters&, std::uint32_t, std::uint32_t) override { m_ran.push_back(m_name); }

private:
    char m_name;
    std::string& m_ran;
};

} // namespace

TEST(GroupTest, RunsAddedTogetherWithoutParametersKeepTheirPlaceAndAreCountedOneByOne)
{
    Group group(0, Group::kindNormal);
    std::string ran;
    NamedTask a('a', ran), b('b', ran), c('c', ran);
    const std::uint32_t first = group.createTaskSet();
    const std::uint32_t second = group.createTaskSet();
    ASSERT_TRUE(group.addTasks(first, Group::modeNormal, &a, 3, nullptr));
    ASSERT_TRUE(group.addTasks(second, Group::modeNormal, &b, 2, nullptr));
    ASSERT_TRUE(group.addTasks(first, Group::modeUrgent, &c, 2, nullptr));

    // c c a | a a b b: the set still has queued runs after one of its three a's ran.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(0u, group.runOneTask(0));
    EXPECT_EQ("cca", ran);
    EXPECT_EQ(Group::stateQueued, group.taskSetState(first));

    // Cancelling drops both a's still queued, and only those.
    group.cancelTaskSet(first);
    EXPECT_EQ(0u, group.taskSetState(first));
    EXPECT_EQ(Group::stateQueued, group.taskSetState(second));
    group.waitForTaskSet(second);
    EXPECT_EQ("ccabb", ran);
    EXPECT_FALSE(group.isBusy());
}
