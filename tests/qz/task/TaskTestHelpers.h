#pragma once

#include "qz/sys/thread/Thread.h"
#include "qz/task/ISchedulerTask.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qz::task::testing {

/// Long enough never to be reached by a correct run; a wait that times out fails the test
/// instead of hanging it.
constexpr std::chrono::seconds generousTimeout{20};

/// A one-way switch that threads can wait for.
class Event
{
public:
    void set()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
        m_changed.notify_all();
    }
    bool isSet()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_set;
    }
    /// True when set before the time-out.
    bool wait(std::chrono::milliseconds timeout = generousTimeout)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [this] { return m_set; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};

/// Polls the condition until it holds; false after the time-out.
template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds timeout = generousTimeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// One finished run as a task saw it.
struct RunRecord
{
    int value = -1;
    std::uint32_t threadIndex = 0;
    std::uint32_t size = 0;
    bool hasLocation = false;
    std::string threadName;
    std::int32_t threadPriority = 0;
};

/// Records every run: the int at the start of its parameters (-1 without), its thread.
class RecordingTask : public ISchedulerTask
{
public:
    const char* getName() const override { return "RecordingTask"; }
    void run(const TaskParameters& parameters, std::uint32_t /*context*/, std::uint32_t threadIndex) override
    {
        RunRecord record;
        if (parameters.data != nullptr && parameters.size >= sizeof(int))
            std::memcpy(&record.value, parameters.data, sizeof(int));
        record.size = parameters.size;
        record.hasLocation = parameters.location != nullptr;
        record.threadIndex = threadIndex;
        if (qz::sys::thread::Thread* thread = qz::sys::thread::Thread::currentThread())
        {
            record.threadName = thread->getName() != nullptr ? thread->getName() : "";
            record.threadPriority = thread->getPriority();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_runs.push_back(record);
    }

    std::vector<RunRecord> runs()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_runs;
    }
    std::vector<int> values()
    {
        std::vector<int> result;
        for (const RunRecord& record : runs())
            result.push_back(record.value);
        return result;
    }
    std::size_t count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_runs.size();
    }

private:
    std::mutex m_mutex;
    std::vector<RunRecord> m_runs;
};

/// Blocks its run until the gate opens (or the time-out passes), so a test can hold a worker.
class GateTask : public ISchedulerTask
{
public:
    /// Tests declare their group first, so a worker may still be inside run when the task
    /// goes: the gate opens and the destructor waits for every started run to return.
    ~GateTask() override
    {
        gate.set();
        while (finished.load() < started.load())
            std::this_thread::yield();
    }

    const char* getName() const override { return "GateTask"; }
    void run(const TaskParameters&, std::uint32_t, std::uint32_t) override
    {
        started.fetch_add(1);
        startedEvent.set();
        gate.wait();
        beforeReturn();
        finished.fetch_add(1);
    }

    /// Called after the gate opened, while the run still counts as running.
    virtual void beforeReturn() {}

    Event gate;
    Event startedEvent;
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
};

/// Runs a function when the scope ends: releases gates and joins helper threads when an
/// assertion leaves a test early.
template <typename Function>
class ScopeExit
{
public:
    explicit ScopeExit(Function function) : m_function(std::move(function)) {}
    ~ScopeExit() { m_function(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Function m_function;
};

/// Parameter blocks holding one int each, with a location text.
class IntParameters
{
public:
    explicit IntParameters(std::vector<int> values) : m_values(std::move(values))
    {
        for (const int& value : m_values)
            m_blocks.push_back(TaskParameters{&value, sizeof(int), "file=TaskTest, line=1"});
    }
    IntParameters(const IntParameters&) = delete;
    IntParameters& operator=(const IntParameters&) = delete;

    const TaskParameters* data() const { return m_blocks.data(); }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_blocks.size()); }

private:
    std::vector<int> m_values;
    std::vector<TaskParameters> m_blocks;
};

} // namespace qz::task::testing
