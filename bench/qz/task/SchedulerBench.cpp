#include "qz/task/Group.h"
#include "qz/task/ISchedulerTask.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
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
