#pragma once

#include "qz/container/Vector.h"
#include "qz/sys/thread/CriticalSection.h"
#include "qz/sys/thread/IThreadEntry.h"
#include "qz/task/ISchedulerTask.h"

#include <atomic>
#include <cstdint>

namespace qz::memory {
class FixedBlockPool;
}

namespace qz::sys::thread {
class Thread;
}

namespace qz::task {

class Scheduler;

/// The scheduler's runner of interval tasks. Its thread, "Scheduler repeatable thread",
/// wakes every 2 ms and queues each registered task whose interval has passed as an urgent
/// run in the group it was registered for; the work itself runs on that group's workers.
/// A task is never queued again before its previous run has ended.
class Repeatable : public qz::sys::thread::IThreadEntry
{
public:
    static constexpr std::int32_t passIntervalMilliseconds = 2;
    static constexpr std::uint32_t lockSpinCount = 200;

    /// The one task object through which every interval task is queued: its 4-word parameter
    /// block holds the pointer to the interval-task record.
    class TaskRunWrapper : public ISchedulerTask
    {
    public:
        const char* getName() const override { return "RepeatableTaskWrapper"; }
        void run(const TaskParameters& parameters, std::uint32_t context, std::uint32_t threadIndex) override;
    };

    /// Starts the runner thread, enabled.
    explicit Repeatable(Scheduler& scheduler);
    /// Stops the runner thread and frees every record after any queued or running run of it
    /// has ended.
    ~Repeatable() override;

    Repeatable(const Repeatable&) = delete;
    Repeatable& operator=(const Repeatable&) = delete;

    /// Registers a task run every interval milliseconds in the group of the priority code;
    /// returns its index. The parameter block is copied when complete (at most 56 bytes).
    std::uint32_t addRepeatableTask(std::uint32_t priority, ISchedulerTask* task, std::uint32_t interval,
                                    const TaskParameters* parameters);
    /// Stops the task registered under the index; when it is running, returns after the run
    /// has ended. A queued run that starts afterwards does nothing.
    void removeRepeatableTask(std::uint32_t index);

    /// While paused no interval task is queued.
    void pause();
    void resume();
    bool isEnabled();

    /// The runner loop.
    void run() override;

private:
    struct RepeatableEntry;

    /// Queues the record's run when it is idle and active; true when the record is inactive
    /// and idle, so that it may be freed.
    bool tryQueue(RepeatableEntry* entry);
    static void runEntry(RepeatableEntry* entry, std::uint32_t context, std::uint32_t threadIndex);
    /// Cancels the record's task set (dropping a queued run, waiting for a running one), then
    /// gives the record back to the pool. Called without the runner lock.
    void freeEntry(RepeatableEntry* entry);

    Scheduler& m_scheduler;
    qz::sys::thread::Thread* m_thread = nullptr;
    std::atomic<bool> m_stop{false};
    bool m_enabled = true;
    qz::sys::thread::CriticalSection m_lock;
    qz::container::Vector<RepeatableEntry*> m_entries;
    qz::memory::FixedBlockPool* m_pool;
    TaskRunWrapper m_wrapper;
    /// Records taken out of the array by a pass, freed once the runner lock is left.
    qz::container::Vector<RepeatableEntry*> m_freed;
};

} // namespace qz::task
