#pragma once

#include "qz/container/Vector.h"
#include "qz/sys/thread/CriticalSection.h"
#include "qz/sys/thread/IThreadEntry.h"
#include "qz/sys/thread/Semaphore.h"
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

/// A pool of worker threads with one queue of task runs, organised in task sets.
/// All operations may be called from any thread. A group built with no threads runs its
/// tasks on the threads that wait for them.
///
/// Callers that queue directly may hold the group lock around addTasks and release the work
/// semaphore themselves; both are public for that reason (the lock is re-entrant). addTasks
/// releases the semaphore once per run already: an extra release only wakes a worker that
/// then finds nothing to run.
class Group
{
public:
    /// Kind codes: they set the names and priorities of the threads.
    static constexpr std::uint32_t kindLow = 1;
    static constexpr std::uint32_t kindNormal = 2;
    static constexpr std::uint32_t kindHigh = 4;

    /// Queueing modes of addTasks: urgent runs go to the head of the queue.
    static constexpr std::uint32_t modeNormal = 1;
    static constexpr std::uint32_t modeUrgent = 2;

    /// The handle that stands for no task set.
    static constexpr std::uint32_t noTaskSet = 0xFFFFFFFFu;
    /// Bits of taskSetState.
    static constexpr std::uint32_t stateQueued = 1;
    static constexpr std::uint32_t stateRunning = 2;
    /// Bits of the status that runOneTask reports.
    static constexpr std::uint32_t statusQueueNotEmpty = 1;
    static constexpr std::uint32_t statusTaskRunning = 2;

    /// Largest parameter block copied into a queued run.
    static constexpr std::uint32_t maxParameterSize = TaskParameters::maxCopiedSize;
    /// Task-set records reserved when the group is built.
    static constexpr std::uint32_t reservedTaskSets = 256;
    static constexpr std::uint32_t lockSpinCount = 200;
    static constexpr std::uint32_t semaphoreMaximum = 0xFFFFF;
    /// Most work-semaphore units a worker takes at once for the runs it goes on to take.
    static constexpr std::uint32_t maxUnitsTaken = 32;

    /// The work of one worker thread: the group's worker loop with a 1-based index.
    class ThreadEntry : public qz::sys::thread::IThreadEntry
    {
    public:
        ThreadEntry(Group& group, std::uint32_t threadIndex) : m_group(group), m_threadIndex(threadIndex) {}
        void run() override;

    private:
        Group& m_group;
        std::uint32_t m_threadIndex;
    };

    /// Starts threadCount workers named and prioritised by the kind code.
    Group(std::uint32_t threadCount, std::uint32_t kind);
    /// Stops and joins the workers; runs still queued are dropped.
    ~Group();

    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    /// A new task set: the first free record (or a new one) with its next generation.
    std::uint32_t createTaskSet();
    /// Queues count runs of task in the set (or in none with noTaskSet); parameters is null or
    /// an array of count blocks. False, queueing nothing, when the handle names no set in use.
    bool addTasks(std::uint32_t handle, std::uint32_t mode, ISchedulerTask* task, std::uint32_t count,
                  const TaskParameters* parameters);
    /// Names the task that runs once the set has nothing queued and nothing running; queues
    /// it at once when the set is already done. False when the handle names no set in use.
    bool setFinalTask(std::uint32_t handle, ISchedulerTask* task, const TaskParameters* parameters);
    /// Returns when the set has no queued and no running run. Only one thread of a group waits
    /// for a set at a time; a group without threads runs queued tasks on the caller meanwhile.
    void waitForTaskSet(std::uint32_t handle);
    /// Drops the set's queued runs, waits for its running ones and frees the record. A handle
    /// that names no set in use (an older generation) is ignored.
    void cancelTaskSet(std::uint32_t handle);
    /// stateQueued | stateRunning bits; 0 when the set is done or the handle is stale.
    std::uint32_t taskSetState(std::uint32_t handle);

    /// Returns when the queue is empty and no run is going on, or at once when the queue is
    /// already empty. A group without threads runs the queue on the caller.
    void waitUntilIdle();
    /// True while the queue is not empty or a run is going on.
    bool isBusy();
    /// Runs the head of the queue on the calling thread; returns the status bits afterwards,
    /// 0 when there was nothing to run.
    std::uint32_t runOneTask(std::uint32_t threadIndex);

    std::uint32_t getThreadCount() const { return m_threadCount; }
    std::uint32_t getKind() const { return m_kind; }
    /// The set a thread waits for now, or noTaskSet.
    std::uint32_t getAwaitedHandle();

    /// Guards the queue, the records and the counters; re-entrant.
    qz::sys::thread::CriticalSection& getLock() { return m_lock; }
    /// Released once per queued run; each release wakes one worker.
    qz::sys::thread::Semaphore& getWorkSemaphore() { return m_workSemaphore; }

private:
    /// One node of the queue; parameters are kept inline so queueing does not allocate.
    /// Runs queued in one call without parameters are all alike and always lie side by
    /// side, whatever their placement: one node stands for all of them.
    struct QueuedTask
    {
        QueuedTask* next;
        QueuedTask* previous;
        ISchedulerTask* task;
        const char* location;
        std::uint32_t size;
        std::uint32_t handle;
        /// Runs this node stands for that are still queued (at least 1).
        std::uint32_t runs;
        std::uint8_t data[maxParameterSize];
    };

    /// A run taken from the queue.
    struct TakenRun
    {
        ISchedulerTask* task;
        std::uint32_t handle;
        /// The node the run came from, freed when the run ends; null while other runs of
        /// the node are still queued (a run of several has no parameters).
        QueuedTask* node;
    };

    /// One task-set record. A handle is its index | generation << 24.
    struct TaskSet
    {
        std::int32_t runningCount = 0;
        std::int32_t pendingCount = 0;
        std::uint32_t generation = 1;
        bool inUse = false;
        ISchedulerTask* finalTask = nullptr;
        const char* finalLocation = nullptr;
        std::uint32_t finalSize = 0;
        std::uint32_t finalMode = modeNormal;
        std::uint8_t finalData[maxParameterSize] = {};
    };

    struct Worker
    {
        ThreadEntry* entry = nullptr;
        qz::sys::thread::Thread* thread = nullptr;
    };

    /// Releases the work semaphore count times at once.
    void releaseWork(std::uint32_t count);
    void workerLoop(std::uint32_t threadIndex);
    /// Runs the head of the queue and, while more runs are queued and their semaphore
    /// units are free, the next ones: each run is finished and the next one taken in one
    /// hold of the lock.
    void runQueuedTasks(std::uint32_t threadIndex);
    /// Takes the head run of the queue and counts it as running; false when the queue is
    /// empty. The lock is held.
    bool takeHead(TakenRun& run);
    /// Runs a taken run's task; the lock is not held.
    void runTaken(const TakenRun& run, std::uint32_t threadIndex);
    /// Counts a run as finished and frees its node; queues its set's final task and tells
    /// the waiters as the run's end requires. The lock is held; true when a final task was
    /// queued (its semaphore unit is the caller's to release).
    bool finishRun(const TakenRun& run);
    /// statusQueueNotEmpty | statusTaskRunning now; the lock is held.
    std::uint32_t currentStatus() const;
    /// Moves the set's count queued nodes to the head of the queue, both parts keeping their
    /// order; returns the last of them (null when there are none). The lock is held.
    QueuedTask* moveToFront(std::uint32_t handle, std::int32_t count);
    /// Marks the awaited set as done and wakes its waiter; the lock is held.
    void releaseAwaitedSet();
    /// The record the handle names when it is in use with the handle's generation; else null.
    TaskSet* findTaskSet(std::uint32_t handle);
    std::uint32_t stateOf(const TaskSet& set) const;
    /// Queues count nodes by the placement rule; the lock is held.
    void enqueue(std::uint32_t handle, std::uint32_t mode, ISchedulerTask* task, std::uint32_t count,
                 const TaskParameters* parameters);
    void fillNode(QueuedTask* node, std::uint32_t handle, ISchedulerTask* task, const TaskParameters* parameters,
                  std::uint32_t runs);
    void linkBefore(QueuedTask* node, QueuedTask* before);
    void unlink(QueuedTask* node);
    /// Releases the idle semaphore when a waiter asked for it and nothing is left; lock held.
    void signalIdleIfWanted();

    qz::sys::thread::CriticalSection m_lock;
    qz::sys::thread::Semaphore m_workSemaphore;
    qz::sys::thread::Semaphore m_idleSemaphore;
    qz::sys::thread::Semaphore m_setDoneSemaphore;

    QueuedTask* m_head = nullptr;
    QueuedTask* m_tail = nullptr;
    std::uint32_t m_queueCount = 0;
    qz::memory::FixedBlockPool* m_pool;

    qz::sys::thread::CriticalSection m_helpLock;
    qz::sys::thread::CriticalSection m_waitLock;

    Worker* m_workers = nullptr;
    std::uint32_t m_threadCount = 0;
    std::uint32_t m_kind;
    std::atomic<bool> m_shutdown{false};
    std::int32_t m_runningCount = 0;
    std::uint32_t m_awaitedHandle = noTaskSet;
    /// The last node of the awaited set's run at the head of the queue (every queued node
    /// of that set is in it), or null when the run is empty: where that set's new nodes
    /// and other urgent ones go, found without walking the run.
    QueuedTask* m_awaitedRunLast = nullptr;
    bool m_idleWanted = false;
    qz::container::Vector<TaskSet> m_taskSets;
    std::uint32_t m_context = 0;
};

} // namespace qz::task
