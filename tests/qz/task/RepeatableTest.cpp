#include "qz/task/Repeatable.h"

#include "qz/sys/time/SystemClock.h"
#include "qz/task/Group.h"
#include "qz/task/Scheduler.h"
#include "qz/task/TaskTestHelpers.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using qz::task::Group;
using qz::task::Repeatable;
using qz::task::Scheduler;
using qz::task::TaskParameters;
using namespace qz::task::testing;

/// Drives the runner's clock: the time stands still unless the test moves it (or gives it
/// a step per reading), and every reading is counted. The runner reads the clock once per
/// pass, so the count tells which passes have seen a new time.
class CountingClock
{
public:
    explicit CountingClock(std::int64_t startMilliseconds)
    {
        s_now.store(startMilliseconds);
        s_step.store(0);
        s_reads.store(0);
        qz::sys::time::setPerformanceCounterSource(&read);
    }
    ~CountingClock() { qz::sys::time::setPerformanceCounterSource(nullptr); }

    CountingClock(const CountingClock&) = delete;
    CountingClock& operator=(const CountingClock&) = delete;

    void advance(std::int64_t milliseconds) { s_now.fetch_add(milliseconds); }
    void setStepPerReading(std::int64_t milliseconds) { s_step.store(milliseconds); }
    int readings() const { return s_reads.load(); }

    /// Waits until `passes` more passes have read the clock: all but the last of them have
    /// then run completely with the time as it was when this was called.
    bool waitForPasses(int passes)
    {
        const int start = readings();
        return waitUntil([&] { return readings() >= start + passes; });
    }

    static std::string readerName()
    {
        std::lock_guard<std::mutex> lock(s_nameMutex);
        return s_readerName;
    }

private:
    static std::int64_t read()
    {
        s_reads.fetch_add(1);
        if (qz::sys::thread::Thread* thread = qz::sys::thread::Thread::currentThread())
        {
            std::lock_guard<std::mutex> lock(s_nameMutex);
            s_readerName = thread->getName() != nullptr ? thread->getName() : "";
        }
        return s_now.fetch_add(s_step.load()) * 1000000; // nanoseconds
    }

    static inline std::atomic<std::int64_t> s_now{0};
    static inline std::atomic<std::int64_t> s_step{0};
    static inline std::atomic<int> s_reads{0};
    static inline std::mutex s_nameMutex;
    static inline std::string s_readerName;
};

constexpr std::int64_t startTime = 1000000;

TEST(RepeatableTest, RunsAtTheFirstPassThenEachTimeItsIntervalHasPassed)
{
    CountingClock clock(startTime);
    Scheduler scheduler(2);
    RecordingTask task;
    const int value = 5;
    const TaskParameters parameters{&value, sizeof(int), "file=RepeatableTest, line=1"};
    const std::uint32_t index = scheduler.addRepeatableTask(Scheduler::priorityHigh, &task, 10, &parameters);
    EXPECT_EQ(0u, index);

    ASSERT_TRUE(waitUntil([&] { return task.count() == 1; }));
    EXPECT_EQ("Scheduler repeatable thread", CountingClock::readerName());
    const RunRecord first = task.runs()[0];
    EXPECT_EQ("SchedulerWorker, high", first.threadName);
    EXPECT_EQ(1u, first.threadIndex);
    EXPECT_EQ(5, first.value);
    EXPECT_TRUE(first.hasLocation);

    clock.advance(9);
    ASSERT_TRUE(clock.waitForPasses(2));
    scheduler.waitForGroups(Scheduler::priorityHigh);
    EXPECT_EQ(1u, task.count()) << "9 ms after its last run";

    clock.advance(1);
    ASSERT_TRUE(clock.waitForPasses(2));
    scheduler.waitForGroups(Scheduler::priorityHigh);
    EXPECT_EQ(2u, task.count()) << "10 ms after its last run";

    scheduler.removeRepeatableTask(index);
}

/// Notes how many of its runs overlap.
class OverlapTask : public qz::task::ISchedulerTask
{
public:
    const char* getName() const override { return "OverlapTask"; }
    void run(const TaskParameters&, std::uint32_t, std::uint32_t) override
    {
        const int inside = m_inside.fetch_add(1) + 1;
        int seen = m_maxInside.load();
        while (inside > seen && !m_maxInside.compare_exchange_weak(seen, inside))
        {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        m_inside.fetch_sub(1);
        runs.fetch_add(1);
    }
    int maxInside() const { return m_maxInside.load(); }

    std::atomic<int> runs{0};

private:
    std::atomic<int> m_inside{0};
    std::atomic<int> m_maxInside{0};
};

TEST(RepeatableTest, NeverRunsTwiceAtOnceThoughDueOnEveryPass)
{
    CountingClock clock(startTime);
    clock.setStepPerReading(100);
    Scheduler scheduler(8);
    OverlapTask task;
    const std::uint32_t index = scheduler.addRepeatableTask(Scheduler::priorityNormal, &task, 10, nullptr);
    ASSERT_TRUE(waitUntil([&] { return task.runs.load() >= 10; }));
    scheduler.removeRepeatableTask(index);
    EXPECT_EQ(1, task.maxInside());
}

TEST(RepeatableTest, SlowRunIsQueuedAgainOnlyAnIntervalAfterThePassThatSkippedIt)
{
    CountingClock clock(startTime);
    Scheduler scheduler(2);
    GateTask slow;
    ScopeExit cleanup([&] { slow.gate.set(); });
    const std::uint32_t index = scheduler.addRepeatableTask(Scheduler::priorityNormal, &slow, 10, nullptr);
    ASSERT_TRUE(slow.startedEvent.wait());

    // Due while still running: skipped, and its interval now counts from this pass.
    clock.advance(25);
    ASSERT_TRUE(clock.waitForPasses(2));
    slow.gate.set();
    ASSERT_TRUE(waitUntil([&] { return slow.finished.load() == 1; }));

    clock.advance(9);
    ASSERT_TRUE(clock.waitForPasses(2));
    scheduler.waitForGroups(Scheduler::priorityNormal);
    EXPECT_EQ(1, slow.started.load());

    clock.advance(1);
    ASSERT_TRUE(clock.waitForPasses(2));
    scheduler.waitForGroups(Scheduler::priorityNormal);
    EXPECT_EQ(2, slow.started.load());

    scheduler.removeRepeatableTask(index);
}

TEST(RepeatableTest, RemovingARunningTaskReturnsAfterItsRunHasEnded)
{
    CountingClock clock(startTime);
    Scheduler scheduler(2);
    GateTask slow;
    std::thread remover;
    ScopeExit cleanup([&] {
        slow.gate.set();
        if (remover.joinable())
            remover.join();
    });
    const std::uint32_t index = scheduler.addRepeatableTask(Scheduler::priorityLow, &slow, 10, nullptr);
    ASSERT_TRUE(slow.startedEvent.wait());

    Event removed;
    int finishedAtReturn = -1;
    remover = std::thread([&] {
        scheduler.removeRepeatableTask(index);
        finishedAtReturn = slow.finished.load();
        removed.set();
    });
    EXPECT_FALSE(removed.wait(std::chrono::milliseconds(50)));
    slow.gate.set();
    ASSERT_TRUE(removed.wait());
    remover.join();
    EXPECT_EQ(1, finishedAtReturn);

    clock.advance(1000);
    ASSERT_TRUE(clock.waitForPasses(2));
    scheduler.waitForGroups(Scheduler::priorityLow);
    EXPECT_EQ(1, slow.started.load());
}

TEST(RepeatableTest, RemovingAQueuedTaskReturnsAtOnceAndTheQueuedRunDoesNothing)
{
    CountingClock clock(startTime);
    Scheduler scheduler(2);
    GateTask blocker;
    RecordingTask task;
    std::thread remover;
    ScopeExit cleanup([&] {
        blocker.gate.set();
        if (remover.joinable())
            remover.join();
    });
    // The high group's one worker is held, so the interval run stays queued.
    scheduler.addTask(Scheduler::priorityHigh, Group::noTaskSet, Group::modeNormal, &blocker, nullptr);
    ASSERT_TRUE(blocker.startedEvent.wait());
    const std::uint32_t index = scheduler.addRepeatableTask(Scheduler::priorityHigh, &task, 10, nullptr);
    ASSERT_TRUE(clock.waitForPasses(2));
    EXPECT_TRUE(scheduler.getGroup(Scheduler::priorityHigh).isBusy());

    Event removed;
    remover = std::thread([&] {
        scheduler.removeRepeatableTask(index);
        removed.set();
    });
    ASSERT_TRUE(removed.wait());
    remover.join();
    blocker.gate.set();
    scheduler.waitForGroups(Scheduler::priorityHigh);
    EXPECT_EQ(0u, task.count());
}

TEST(RepeatableTest, FreedIndexIsReusedOnlyOnceTheRunnerHasFreedTheRecord)
{
    CountingClock clock(startTime);
    Scheduler scheduler(2);
    RecordingTask task;
    const std::uint32_t first = scheduler.addRepeatableTask(Scheduler::priorityNormal, &task, 10, nullptr);
    ASSERT_EQ(0u, first);
    ASSERT_TRUE(waitUntil([&] { return task.count() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return !scheduler.getGroup(Scheduler::priorityNormal).isBusy(); }));

    scheduler.removeRepeatableTask(first);
    RecordingTask other;
    EXPECT_EQ(1u, scheduler.addRepeatableTask(Scheduler::priorityNormal, &other, 1000000, nullptr))
        << "the removed record still holds its slot";

    // The runner frees a removed record on a pass that finds it due.
    clock.advance(10);
    ASSERT_TRUE(clock.waitForPasses(2));
    EXPECT_EQ(0u, scheduler.addRepeatableTask(Scheduler::priorityNormal, &other, 1000000, nullptr));
    scheduler.waitForGroups(Scheduler::priorityNormal);
    EXPECT_EQ(1u, task.count()) << "the removed task did not run again";
    scheduler.removeRepeatableTask(0);
    scheduler.removeRepeatableTask(1);
}

TEST(RepeatableTest, PausedRunnerQueuesNothingAndResumesFromTheLastRuns)
{
    CountingClock clock(startTime);
    Scheduler scheduler(2);
    RecordingTask task;
    const std::uint32_t index = scheduler.addRepeatableTask(Scheduler::priorityLow, &task, 10, nullptr);
    ASSERT_TRUE(waitUntil([&] { return task.count() == 1; }));

    scheduler.waitForGroupsAndPause(Scheduler::allGroups);
    const int readingsWhenPaused = clock.readings();
    clock.advance(100);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(readingsWhenPaused, clock.readings()) << "a paused runner makes no pass";
    EXPECT_EQ(1u, task.count());

    scheduler.getRepeatable().resume();
    ASSERT_TRUE(waitUntil([&] { return task.count() == 2; }));
    scheduler.removeRepeatableTask(index);
}

TEST(RepeatableTest, DestroyedRunnerLeavesNoQueuedRunBehind)
{
    CountingClock clock(startTime);
    Scheduler scheduler(2);
    Group& high = scheduler.getGroup(Scheduler::priorityHigh);
    GateTask blocker;
    RecordingTask task;
    ScopeExit cleanup([&] { blocker.gate.set(); });
    high.addTasks(Group::noTaskSet, Group::modeNormal, &blocker, 1, nullptr);
    ASSERT_TRUE(blocker.startedEvent.wait());
    {
        // A runner of its own, so that it can end while the groups live on.
        Repeatable runner(scheduler);
        runner.addRepeatableTask(Scheduler::priorityHigh, &task, 10, nullptr);
        // Its record's set is the first one of the high group.
        ASSERT_TRUE(waitUntil([&] { return high.taskSetState(0x02000000u) == Group::stateQueued; }));
    }
    // The queued run pointed into the destroyed runner's records.
    blocker.gate.set();
    scheduler.waitForGroups(Scheduler::priorityHigh);
    EXPECT_EQ(0u, task.count());
}

} // namespace
