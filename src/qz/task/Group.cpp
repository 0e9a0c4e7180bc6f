#include "qz/task/Group.h"

#include "qz/memory/FixedBlockPool.h"
#include "qz/sys/thread/CriticalSectionLock.h"
#include "qz/sys/thread/Thread.h"
#include "qz/task/ISchedulerTask.h"

#include <cstring>

namespace qz::task {

using qz::sys::thread::CriticalSectionLock;
using qz::sys::thread::Thread;

namespace {

constexpr std::uint32_t indexMask = 0x00FFFFFFu;
constexpr std::uint32_t generationShift = 24;
/// Generations run 2 .. 254, then 1: a handle never carries 0 or 255.
constexpr std::uint32_t generationLimit = 255;

constexpr std::uint32_t nodesPerPoolBlock = 256;
constexpr std::uint32_t nodeAlignment = 64;

const char* threadName(std::uint32_t kind, std::uint32_t threadNumber)
{
    switch (kind)
    {
    case Group::kindHigh:
        return "SchedulerWorker, high";
    case Group::kindNormal:
        return threadNumber == 0 ? "SchedulerWorker, normal-1" : "SchedulerWorker, normal";
    case Group::kindLow:
        return "SchedulerWorker, low";
    default:
        return "Scheduler::Worker (undefined)";
    }
}

/// Windows-style relative priorities (recorded on the thread).
std::int32_t threadPriority(std::uint32_t kind, std::uint32_t threadNumber)
{
    switch (kind)
    {
    case Group::kindHigh:
        return 1;
    case Group::kindNormal:
        return threadNumber == 0 ? -1 : 0;
    case Group::kindLow:
        return -2;
    default:
        return 0;
    }
}

bool isCopyable(const TaskParameters* parameters)
{
    return parameters != nullptr && parameters->isCopyable();
}

} // namespace

void Group::ThreadEntry::run()
{
    m_group.workerLoop(m_threadIndex);
}

Group::Group(std::uint32_t threadCount, std::uint32_t kind)
    : m_lock(lockSpinCount)
    , m_workSemaphore(0, semaphoreMaximum)
    , m_idleSemaphore(0, semaphoreMaximum)
    , m_setDoneSemaphore(0, semaphoreMaximum)
    , m_pool(new qz::memory::FixedBlockPool(nodesPerPoolBlock, sizeof(QueuedTask), 0, nodeAlignment))
    , m_helpLock(lockSpinCount)
    , m_waitLock(lockSpinCount)
    , m_kind(kind)
{
    m_taskSets.reserve(reservedTaskSets);

    CriticalSectionLock lock(m_lock);
    m_workers = new Worker[threadCount == 0 ? 1 : threadCount];
    for (std::uint32_t i = 0; i < threadCount; ++i)
    {
        ThreadEntry* entry = new ThreadEntry(*this, i + 1);
        Thread* thread = Thread::createThread(entry, threadName(kind, i));
        if (thread == nullptr)
        {
            // Thread indices stay 1..N without gaps; the group works with the threads it got.
            delete entry;
            break;
        }
        thread->setPriority(threadPriority(kind, i));
        m_workers[i] = Worker{entry, thread};
        ++m_threadCount;
    }
}

Group::~Group()
{
    {
        CriticalSectionLock lock(m_lock);
        m_shutdown.store(true, std::memory_order_release);
        releaseWork(m_threadCount);
    }
    for (std::uint32_t i = 0; i < m_threadCount; ++i)
    {
        qz::sys::thread::joinAndDestroyThread(m_workers[i].thread);
        delete m_workers[i].entry;
    }
    delete[] m_workers;
    // Runs still queued are dropped with the pool's blocks.
    delete m_pool;
}

void Group::releaseWork(std::uint32_t count)
{
    // One call wakes up to count workers. Near the semaphore's maximum, where the whole
    // batch does not fit, release unit by unit as far as the maximum allows.
    if (count == 0 || m_workSemaphore.release(count))
        return;
    std::uint32_t released = 0;
    while (released < count && m_workSemaphore.release())
        ++released;
}

void Group::workerLoop(std::uint32_t threadIndex)
{
    do
    {
        m_workSemaphore.wait();
        runQueuedTasks(threadIndex);
    } while (!m_shutdown.load(std::memory_order_acquire));
}

void Group::runQueuedTasks(std::uint32_t threadIndex)
{
    // The semaphore unit this worker woke with; every run it takes uses one up.
    std::uint32_t units = 1;
    std::uint32_t finalTasksQueued = 0;
    m_lock.lock();
    TakenRun run;
    bool taken = takeHead(run);
    while (taken)
    {
        --units;
        m_lock.unlock();
        runTaken(run, threadIndex);
        m_lock.lock();
        if (finishRun(run))
            ++finalTasksQueued;
        if (m_head == nullptr || m_shutdown.load(std::memory_order_relaxed))
            break;
        // Further queued runs are taken at once while their semaphore units are still
        // free; otherwise workers that took them are on their way. Units are taken a few at
        // a time, a worker's share of the queue at most, so that the workers do not all
        // meet at the semaphore for every run.
        if (units == 0)
        {
            const std::uint32_t share = m_queueCount / (m_threadCount != 0 ? m_threadCount : 1);
            units = m_workSemaphore.tryWaitMany(share < 1 ? 1 : share > maxUnitsTaken ? maxUnitsTaken : share);
        }
        taken = units != 0 && takeHead(run);
    }
    m_lock.unlock();
    // Units left over stand for no queued run (the queue is empty or the group is
    // stopping): dropped, as a worker woken by one would find nothing to run.
    releaseWork(finalTasksQueued);
}

Group::TaskSet* Group::findTaskSet(std::uint32_t handle)
{
    if (handle == noTaskSet)
        return nullptr;
    const std::uint32_t index = handle & indexMask;
    if (index >= m_taskSets.size())
        return nullptr;
    TaskSet& set = m_taskSets[index];
    // A handle of an earlier hand-out of the record must not reach the set that uses it now.
    if (!set.inUse || set.generation != handle >> generationShift)
        return nullptr;
    return &set;
}

std::uint32_t Group::stateOf(const TaskSet& set) const
{
    return (set.pendingCount > 0 ? stateQueued : 0u) | (set.runningCount > 0 ? stateRunning : 0u);
}

std::uint32_t Group::createTaskSet()
{
    CriticalSectionLock lock(m_lock);
    std::uint32_t index = 0;
    while (index < m_taskSets.size() && m_taskSets[index].inUse)
        ++index;
    if (index == m_taskSets.size())
    {
        // The room grows by exactly the one record.
        m_taskSets.reserve(m_taskSets.size() + 1);
        m_taskSets.pushBack(TaskSet());
    }
    TaskSet& set = m_taskSets[index];
    ++set.generation;
    if (set.generation >= generationLimit)
        set.generation = 1;
    set.inUse = true;
    return index | set.generation << generationShift;
}

void Group::fillNode(QueuedTask* node, std::uint32_t handle, ISchedulerTask* task, const TaskParameters* parameters,
                     std::uint32_t runs)
{
    node->next = nullptr;
    node->previous = nullptr;
    node->task = task;
    node->handle = handle;
    node->runs = runs;
    if (isCopyable(parameters))
    {
        node->location = parameters->location;
        node->size = parameters->size;
        std::memcpy(node->data, parameters->data, parameters->size);
    }
    else
    {
        node->location = nullptr;
        node->size = 0;
    }
}

void Group::linkBefore(QueuedTask* node, QueuedTask* before)
{
    if (before == nullptr)
    {
        node->previous = m_tail;
        node->next = nullptr;
        if (m_tail != nullptr)
            m_tail->next = node;
        else
            m_head = node;
        m_tail = node;
        return;
    }
    node->next = before;
    node->previous = before->previous;
    if (before->previous != nullptr)
        before->previous->next = node;
    else
        m_head = node;
    before->previous = node;
}

void Group::unlink(QueuedTask* node)
{
    if (node == m_awaitedRunLast)
    {
        // The run lies at the head: a node before its last one is of the run.
        m_awaitedRunLast = node->previous;
    }
    if (node->previous != nullptr)
        node->previous->next = node->next;
    else
        m_head = node->next;
    if (node->next != nullptr)
        node->next->previous = node->previous;
    else
        m_tail = node->previous;
    node->next = nullptr;
    node->previous = nullptr;
}

void Group::enqueue(std::uint32_t handle, std::uint32_t mode, ISchedulerTask* task, std::uint32_t count,
                    const TaskParameters* parameters)
{
    enum class Placement
    {
        head,
        tail,
        behindAwaitedRun
    };

    // Urgent runs and runs of the set a thread waits for go ahead of other work, so that the
    // waiting thread is blocked as briefly as possible.
    const std::uint32_t awaited = m_awaitedHandle;
    Placement placement;
    if (awaited == noTaskSet)
        placement = mode == modeUrgent ? Placement::head : Placement::tail;
    else if (handle == awaited)
        placement = mode == modeUrgent ? Placement::head : Placement::behindAwaitedRun;
    else
        placement = mode == modeUrgent ? Placement::behindAwaitedRun : Placement::tail;

    // The first node behind the leading run of the awaited set's nodes (null: the tail).
    QueuedTask* before = nullptr;
    if (placement == Placement::behindAwaitedRun)
        before = m_awaitedRunLast != nullptr ? m_awaitedRunLast->next : m_head;

    // Runs without parameters are alike: one node for all of them.
    const std::uint32_t runsPerNode = parameters == nullptr ? count : 1;
    for (std::uint32_t queued = 0; queued < count; queued += runsPerNode)
    {
        QueuedTask* node = static_cast<QueuedTask*>(m_pool->allocateBlock());
        fillNode(node, handle, task, parameters != nullptr ? &parameters[queued] : nullptr, runsPerNode);
        switch (placement)
        {
        case Placement::head:
            linkBefore(node, m_head);
            // An urgent node of the awaited set opens its run; the run's last node stays.
            if (handle == awaited && m_awaitedRunLast == nullptr)
                m_awaitedRunLast = node;
            break;
        case Placement::tail:
            linkBefore(node, nullptr);
            break;
        case Placement::behindAwaitedRun:
            linkBefore(node, before);
            // A node of the awaited set lengthens its run; any other one becomes the first
            // node behind it, so the next one goes in front of it.
            if (handle != awaited)
                before = node;
            else
                m_awaitedRunLast = node;
            break;
        }
        m_queueCount += runsPerNode;
    }
}

bool Group::addTasks(std::uint32_t handle, std::uint32_t mode, ISchedulerTask* task, std::uint32_t count,
                     const TaskParameters* parameters)
{
    {
        CriticalSectionLock lock(m_lock);
        if (handle != noTaskSet)
        {
            TaskSet* set = findTaskSet(handle);
            if (set == nullptr)
                return false;
            set->pendingCount += static_cast<std::int32_t>(count);
        }
        enqueue(handle, mode, task, count, parameters);
    }
    releaseWork(count);
    return true;
}

bool Group::setFinalTask(std::uint32_t handle, ISchedulerTask* task, const TaskParameters* parameters)
{
    {
        CriticalSectionLock lock(m_lock);
        TaskSet* set = findTaskSet(handle);
        if (set == nullptr)
            return false;
        if (set->pendingCount > 0 || set->runningCount > 0)
        {
            set->finalTask = task;
            set->finalMode = modeNormal;
            if (isCopyable(parameters))
            {
                set->finalLocation = parameters->location;
                set->finalSize = parameters->size;
                std::memcpy(set->finalData, parameters->data, parameters->size);
            }
            else
            {
                set->finalLocation = nullptr;
                set->finalSize = 0;
            }
            return true;
        }
        set->pendingCount += 1;
        enqueue(handle, modeNormal, task, 1, parameters);
    }
    m_workSemaphore.release();
    return true;
}

std::uint32_t Group::runOneTask(std::uint32_t threadIndex)
{
    m_lock.lock();
    TakenRun run;
    if (!takeHead(run))
    {
        m_lock.unlock();
        return 0;
    }
    m_lock.unlock();

    runTaken(run, threadIndex);

    m_lock.lock();
    const bool finalTaskQueued = finishRun(run);
    const std::uint32_t status = currentStatus();
    m_lock.unlock();

    if (finalTaskQueued)
        m_workSemaphore.release();
    return status;
}

bool Group::takeHead(TakenRun& run)
{
    QueuedTask* node = m_head;
    if (node == nullptr)
        return false;
    run.task = node->task;
    run.handle = node->handle;
    if (node->runs > 1)
    {
        --node->runs;
        run.node = nullptr;
    }
    else
    {
        unlink(node);
        run.node = node;
    }
    --m_queueCount;
    ++m_runningCount;
    if (TaskSet* set = findTaskSet(run.handle))
    {
        --set->pendingCount;
        ++set->runningCount;
    }
    return true;
}

void Group::runTaken(const TakenRun& run, std::uint32_t threadIndex)
{
    TaskParameters parameters;
    if (run.node != nullptr && run.node->size != 0)
    {
        parameters.data = run.node->data;
        parameters.size = run.node->size;
        parameters.location = run.node->location;
    }
    run.task->run(parameters, m_context, threadIndex);
}

bool Group::finishRun(const TakenRun& run)
{
    const std::uint32_t handle = run.handle;
    if (run.node != nullptr)
        m_pool->freeBlock(run.node);
    --m_runningCount;
    bool finalTaskQueued = false;
    if (TaskSet* set = findTaskSet(handle))
    {
        --set->runningCount;
        if (set->pendingCount == 0 && set->runningCount == 0 && set->finalTask != nullptr)
        {
            TaskParameters finalParameters{set->finalData, set->finalSize, set->finalLocation};
            ISchedulerTask* finalTask = set->finalTask;
            set->finalTask = nullptr;
            set->pendingCount += 1;
            enqueue(handle, set->finalMode, finalTask, 1, set->finalSize != 0 ? &finalParameters : nullptr);
            finalTaskQueued = true;
        }
        if (handle == m_awaitedHandle && set->pendingCount == 0 && set->runningCount == 0)
            releaseAwaitedSet();
    }
    signalIdleIfWanted();
    return finalTaskQueued;
}

std::uint32_t Group::currentStatus() const
{
    return (m_queueCount != 0 ? statusQueueNotEmpty : 0u) | (m_runningCount > 0 ? statusTaskRunning : 0u);
}

void Group::releaseAwaitedSet()
{
    m_awaitedHandle = noTaskSet;
    m_awaitedRunLast = nullptr;
    m_setDoneSemaphore.release();
}

void Group::signalIdleIfWanted()
{
    if (m_idleWanted && m_queueCount == 0 && m_runningCount == 0)
    {
        m_idleWanted = false;
        m_idleSemaphore.release();
    }
}

void Group::waitForTaskSet(std::uint32_t handle)
{
    if (handle == noTaskSet)
        return;
    CriticalSectionLock waitLock(m_waitLock);

    if (m_threadCount == 0)
    {
        CriticalSectionLock helpLock(m_helpLock);
        // Whatever set they belong to, queued runs go in queue order on this thread.
        while (taskSetState(handle) != 0)
        {
            if (runOneTask(0) == 0)
                break;
        }
        return;
    }

    {
        CriticalSectionLock lock(m_lock);
        TaskSet* set = findTaskSet(handle);
        const std::uint32_t state = set != nullptr ? stateOf(*set) : 0u;
        if (state == 0)
            return;
        if ((state & stateQueued) != 0)
        {
            // Stable partition: the set's nodes to the front, both parts keeping their order.
            m_awaitedRunLast = moveToFront(handle, set->pendingCount);
        }
        m_awaitedHandle = handle;
    }
    m_setDoneSemaphore.wait();
}

Group::QueuedTask* Group::moveToFront(std::uint32_t handle, std::int32_t count)
{
    // Every queued node is the set's: the queue is its run already.
    if (count > 0 && static_cast<std::uint32_t>(count) == m_queueCount)
        return m_tail;
    // The set's nodes already at the head stay where they are.
    QueuedTask* runLast = nullptr;
    QueuedTask* node = m_head;
    while (node != nullptr && count > 0 && node->handle == handle)
    {
        runLast = node;
        count -= static_cast<std::int32_t>(node->runs);
        node = node->next;
    }
    // The others join the run one by one in their order. The set counts its queued
    // nodes, so the walk ends at the last of them.
    while (node != nullptr && count > 0)
    {
        QueuedTask* next = node->next;
        if (node->handle == handle)
        {
            unlink(node);
            linkBefore(node, runLast != nullptr ? runLast->next : m_head);
            runLast = node;
            count -= static_cast<std::int32_t>(node->runs);
        }
        node = next;
    }
    return runLast;
}

void Group::cancelTaskSet(std::uint32_t handle)
{
    {
        CriticalSectionLock lock(m_lock);
        TaskSet* set = findTaskSet(handle);
        if (set == nullptr)
            return;
        std::uint32_t removed = 0;
        QueuedTask* node = m_head;
        while (node != nullptr)
        {
            QueuedTask* next = node->next;
            if (node->handle == handle)
            {
                removed += node->runs;
                unlink(node);
                m_pool->freeBlock(node);
            }
            node = next;
        }
        set->pendingCount -= static_cast<std::int32_t>(removed);
        m_queueCount -= removed;
        // Dropped runs never complete, so nothing else would tell the waiters: a thread that
        // waits for this set (it may now be done) or for an idle queue.
        if (handle == m_awaitedHandle && stateOf(*set) == 0)
            releaseAwaitedSet();
        signalIdleIfWanted();
    }

    waitForTaskSet(handle);

    CriticalSectionLock lock(m_lock);
    if (TaskSet* set = findTaskSet(handle))
    {
        set->inUse = false;
        // A final task that no run released must not fire for the record's next owner.
        set->finalTask = nullptr;
        set->finalLocation = nullptr;
        set->finalSize = 0;
    }
}

std::uint32_t Group::taskSetState(std::uint32_t handle)
{
    CriticalSectionLock lock(m_lock);
    const TaskSet* set = findTaskSet(handle);
    return set != nullptr ? stateOf(*set) : 0u;
}

void Group::waitUntilIdle()
{
    CriticalSectionLock helpLock(m_helpLock);
    if (m_threadCount == 0)
    {
        while (runOneTask(0) != 0)
        {
        }
        return;
    }
    {
        CriticalSectionLock lock(m_lock);
        // Runs still going on are not waited for when nothing is queued.
        if (m_queueCount == 0)
            return;
        m_idleWanted = true;
    }
    m_idleSemaphore.wait();
}

std::uint32_t Group::getAwaitedHandle()
{
    CriticalSectionLock lock(m_lock);
    return m_awaitedHandle;
}

bool Group::isBusy()
{
    CriticalSectionLock lock(m_lock);
    return m_queueCount != 0 || m_runningCount > 0;
}

} // namespace qz::task
