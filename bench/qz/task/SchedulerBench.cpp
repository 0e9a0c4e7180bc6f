#include "qz/BenchRatio.h"
#include "qz/task/Group.h"
#include "qz/task/ISchedulerTask.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <time.h>

using qz::task::Group;
using qz::task::ISchedulerTask;
using qz::task::TaskParameters;

// The scheduler's own cost: the queue, its lock and the worker wake-ups. Work groups are
// built with Group directly so the worker count is exact: 1, or one per logical processor.

namespace {

std::uint32_t allWorkers()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 2 : count;
}

/// Voluntary context switches of the process so far: each is a thread that blocked.
double processBlockings()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_nvcsw);
}

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class EmptyTask : public ISchedulerTask
{
public:
    const char* getName() const override { return "EmptyTask"; }
    void run(const TaskParameters&, std::uint32_t, std::uint32_t) override {}
};

/// Arithmetic that the compiler cannot drop, in steps of a fixed count.
std::uint64_t spin(std::uint64_t steps)
{
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t i = 0; i < steps; ++i)
    {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
    }
    return x;
}

/// The number of spin steps that take about 10 microseconds on this machine, measured once
/// on one thread (busy work, so that the workers really compete for processors).
std::uint64_t stepsForTenMicroseconds()
{
    static const std::uint64_t steps = [] {
        constexpr std::uint64_t probe = 1000000;
        std::uint64_t best = ~0ull;
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(spin(probe));
            const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
            best = std::min<std::uint64_t>(best, static_cast<std::uint64_t>(took.count()));
        }
        return probe * 10000 / (best == 0 ? 1 : best);
    }();
    return steps;
}

class BusyTask : public ISchedulerTask
{
public:
    explicit BusyTask(std::uint64_t steps) : m_steps(steps) {}
    const char* getName() const override { return "BusyTask"; }
    void run(const TaskParameters&, std::uint32_t, std::uint32_t) override { benchmark::DoNotOptimize(spin(m_steps)); }

private:
    std::uint64_t m_steps;
};

/// Notes when its run starts.
class StartStampTask : public ISchedulerTask
{
public:
    const char* getName() const override { return "StartStampTask"; }
    void run(const TaskParameters&, std::uint32_t, std::uint32_t) override
    {
        started.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_release);
    }
    std::atomic<std::int64_t> started{0};
};

} // namespace

// 100,000 empty tasks in one task set, added in one call, then waited for.
static void BM_SchedulerEmptyTasks(benchmark::State& state)
{
    constexpr std::uint32_t taskCount = 100000;
    Group group(static_cast<std::uint32_t>(state.range(0)), Group::kindNormal);
    EmptyTask task;
    const std::uint32_t set = group.createTaskSet();
    for (auto _ : state)
    {
        group.addTasks(set, Group::modeNormal, &task, taskCount, nullptr);
        group.waitForTaskSet(set);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * taskCount);
    state.counters["workers"] = static_cast<double>(group.getThreadCount());
}
BENCHMARK(BM_SchedulerEmptyTasks)->Arg(1)->Arg(allWorkers())->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr std::uint32_t busyTaskCount = 10000;

// 10,000 tasks of about 10 microseconds of busy work each (100 ms of work in all).
// "parallelism" is the process's processor time over the wall time: how many workers
// really ran at once; "cpu_per_task_us" includes the scheduler's own cost;
// "blockings_per_task" counts threads that went to sleep (on a lock or a semaphore).
static void BM_SchedulerTenMicrosecondTasks(benchmark::State& state)
{
    Group group(static_cast<std::uint32_t>(state.range(0)), Group::kindNormal);
    BusyTask task(stepsForTenMicroseconds());
    const std::uint32_t set = group.createTaskSet();
    const double cpuStart = processSeconds();
    const double blockingsStart = processBlockings();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        group.addTasks(set, Group::modeNormal, &task, busyTaskCount, nullptr);
        group.waitForTaskSet(set);
    }
    const double cpu = processSeconds() - cpuStart;
    const double blockings = processBlockings() - blockingsStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * busyTaskCount);
    state.counters["workers"] = static_cast<double>(group.getThreadCount());
    state.counters["parallelism"] = cpu / wall;
    state.counters["cpu_per_task_us"] = cpu * 1e6 / static_cast<double>(state.iterations() * busyTaskCount);
    state.counters["blockings_per_task"] = blockings / static_cast<double>(state.iterations() * busyTaskCount);
}
BENCHMARK(BM_SchedulerTenMicrosecondTasks)->Arg(1)->Arg(allWorkers())->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work on plain threads that share one atomic counter: what the machine allows
// at this moment without any scheduler, to read the numbers above against.
static void BM_SchedulerTenMicrosecondWorkOnPlainThreads(benchmark::State& state)
{
    BusyTask task(stepsForTenMicroseconds());
    const int threadCount = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        std::atomic<std::uint32_t> next{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < threadCount; ++i)
        {
            threads.emplace_back([&] {
                while (next.fetch_add(1, std::memory_order_relaxed) < busyTaskCount)
                    task.run(TaskParameters(), 0, 0);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * busyTaskCount);
}
BENCHMARK(BM_SchedulerTenMicrosecondWorkOnPlainThreads)
    ->Arg(1)
    ->Arg(allWorkers())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One 10-microsecond task run on one thread without the scheduler: the work's own cost.
static void BM_SchedulerTenMicrosecondWorkAlone(benchmark::State& state)
{
    BusyTask task(stepsForTenMicroseconds());
    for (auto _ : state)
        task.run(TaskParameters(), 0, 0);
}
BENCHMARK(BM_SchedulerTenMicrosecondWorkAlone)->Unit(benchmark::kMicrosecond);

// From adding one task to an idle group until its run starts on a worker (a worker wake-up).
static void BM_SchedulerSubmitToStart(benchmark::State& state)
{
    Group group(static_cast<std::uint32_t>(state.range(0)), Group::kindNormal);
    StartStampTask task;
    const std::uint32_t set = group.createTaskSet();
    for (auto _ : state)
    {
        // Let the workers go back to sleep, so each run measures a wake-up.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const std::int64_t submitted = std::chrono::steady_clock::now().time_since_epoch().count();
        group.addTasks(set, Group::modeNormal, &task, 1, nullptr);
        group.waitForTaskSet(set);
        const std::int64_t started = task.started.load(std::memory_order_acquire);
        state.SetIterationTime(static_cast<double>(started - submitted) * 1e-9);
    }
}
BENCHMARK(BM_SchedulerSubmitToStart)->Arg(1)->Arg(allWorkers())->UseManualTime()->Unit(benchmark::kMicrosecond);

namespace {

/// The baseline the scheduler is read against: a plain pool of threads sharing one queue
/// under one mutex, with one condition variable for work and one for "all done".
class PlainPool
{
public:
    explicit PlainPool(std::uint32_t threadCount)
    {
        for (std::uint32_t i = 0; i < threadCount; ++i)
            m_threads.emplace_back([this] { work(); });
    }

    ~PlainPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_workAvailable.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    PlainPool(const PlainPool&) = delete;
    PlainPool& operator=(const PlainPool&) = delete;

    void add(ISchedulerTask* task, std::uint32_t count)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (std::uint32_t i = 0; i < count; ++i)
                m_queue.push_back(task);
            m_outstanding += count;
        }
        if (count == 1)
            m_workAvailable.notify_one();
        else
            m_workAvailable.notify_all();
    }

    void wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_allDone.wait(lock, [this] { return m_outstanding == 0; });
    }

private:
    void work()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_workAvailable.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            ISchedulerTask* task = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            task->run(TaskParameters(), 0, 0);
            lock.lock();
            if (--m_outstanding == 0)
                m_allDone.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_allDone;
    std::deque<ISchedulerTask*> m_queue;
    std::uint64_t m_outstanding = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

/// Holds its worker until opened: what keeps queued runs queued while a benchmark adds more.
class GateTask : public ISchedulerTask
{
public:
    const char* getName() const override { return "GateTask"; }
    void run(const TaskParameters&, std::uint32_t, std::uint32_t) override
    {
        started.store(true, std::memory_order_release);
        while (!open.load(std::memory_order_acquire))
            std::this_thread::yield();
    }
    std::atomic<bool> started{false};
    std::atomic<bool> open{false};
};

constexpr std::uint32_t manyTaskCount = 100000;

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// 100,000 empty tasks added in one call and waited for, against the plain pool doing the
// same: "x_plain" is the scheduler's time over the pool's (goal: at most 2).
static void BM_SchedulerEmptyTasksVsPlainPool(benchmark::State& state)
{
    const auto workers = static_cast<std::uint32_t>(state.range(0));
    Group group(workers, Group::kindNormal);
    PlainPool pool(workers);
    EmptyTask task;
    const std::uint32_t set = group.createTaskSet();
    qz::bench::measureAgainst(
        state, "x_plain",
        [&] {
            group.addTasks(set, Group::modeNormal, &task, manyTaskCount, nullptr);
            group.waitForTaskSet(set);
        },
        [&] {
            pool.add(&task, manyTaskCount);
            pool.wait();
        });
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * manyTaskCount);
}
BENCHMARK(BM_SchedulerEmptyTasksVsPlainPool)
    ->Arg(1)
    ->Arg(allWorkers())
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// 100,000 tasks of about 10 microseconds, on 1 worker and on one per logical processor,
// for the scheduler and for the plain pool in the same pass: "speedup" is the scheduler's
// time on 1 worker over its time on all of them (goal: at least 10 on 16 workers),
// "plain_speedup" the same for the pool, "x_plain" the scheduler's time on all workers
// over the pool's. The benchmark's time is the scheduler's on all workers.
static void BM_SchedulerManyTasksSpeedupVsPlainPool(benchmark::State& state)
{
    const std::uint32_t workers = allWorkers();
    BusyTask task(stepsForTenMicroseconds());
    Group one(1, Group::kindNormal);
    Group all(workers, Group::kindNormal);
    PlainPool poolOne(1);
    PlainPool poolAll(workers);
    const std::uint32_t setOne = one.createTaskSet();
    const std::uint32_t setAll = all.createTaskSet();
    double groupOne = 0.0, groupAll = 0.0, plainOne = 0.0, plainAll = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        one.addTasks(setOne, Group::modeNormal, &task, manyTaskCount, nullptr);
        one.waitForTaskSet(setOne);
        groupOne += secondsSince(start);

        start = std::chrono::steady_clock::now();
        poolOne.add(&task, manyTaskCount);
        poolOne.wait();
        plainOne += secondsSince(start);

        start = std::chrono::steady_clock::now();
        all.addTasks(setAll, Group::modeNormal, &task, manyTaskCount, nullptr);
        all.waitForTaskSet(setAll);
        const double pass = secondsSince(start);
        groupAll += pass;

        start = std::chrono::steady_clock::now();
        poolAll.add(&task, manyTaskCount);
        poolAll.wait();
        plainAll += secondsSince(start);
        state.SetIterationTime(pass);
    }
    state.counters["workers"] = static_cast<double>(workers);
    state.counters["speedup"] = groupOne / groupAll;
    state.counters["plain_speedup"] = plainOne / plainAll;
    state.counters["x_plain"] = groupAll / plainAll;
}
BENCHMARK(BM_SchedulerManyTasksSpeedupVsPlainPool)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// 16,000 single adds to the set a thread waits for, which go behind that set's leading
// run in the queue, against as many adds to another set, which go to the tail; the one
// worker is held by a gate meanwhile, so the queue only grows. "x_other_set" is the time
// of the awaited set's adds over the other's.
static void BM_SchedulerAddsToAwaitedSet(benchmark::State& state)
{
    constexpr std::uint32_t addCount = 16000;
    Group group(1, Group::kindNormal);
    EmptyTask task;
    double awaitedSeconds = 0.0;
    double otherSeconds = 0.0;
    for (auto _ : state)
    {
        GateTask gate;
        group.addTasks(Group::noTaskSet, Group::modeNormal, &gate, 1, nullptr);
        while (!gate.started.load(std::memory_order_acquire))
            std::this_thread::yield();
        const std::uint32_t awaited = group.createTaskSet();
        const std::uint32_t other = group.createTaskSet();
        group.addTasks(awaited, Group::modeNormal, &task, 1, nullptr);
        std::thread waiter([&] { group.waitForTaskSet(awaited); });
        while (group.getAwaitedHandle() != awaited)
            std::this_thread::yield();

        auto start = std::chrono::steady_clock::now();
        for (std::uint32_t i = 0; i < addCount; ++i)
            group.addTasks(awaited, Group::modeNormal, &task, 1, nullptr);
        const double awaitedPass = secondsSince(start);
        start = std::chrono::steady_clock::now();
        for (std::uint32_t i = 0; i < addCount; ++i)
            group.addTasks(other, Group::modeNormal, &task, 1, nullptr);
        otherSeconds += secondsSince(start);
        awaitedSeconds += awaitedPass;
        state.SetIterationTime(awaitedPass);

        gate.open.store(true, std::memory_order_release);
        waiter.join();
        group.waitForTaskSet(other);
        group.cancelTaskSet(awaited);
        group.cancelTaskSet(other);
        group.waitUntilIdle();
    }
    state.counters["x_other_set"] = awaitedSeconds / otherSeconds;
}
BENCHMARK(BM_SchedulerAddsToAwaitedSet)->Unit(benchmark::kMillisecond)->UseManualTime();
