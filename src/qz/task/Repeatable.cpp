#include "qz/task/Repeatable.h"

#include "qz/memory/FixedBlockPool.h"
#include "qz/sys/thread/CriticalSectionLock.h"
#include "qz/sys/thread/Mutex.h"
#include "qz/sys/thread/Thread.h"
#include "qz/task/Group.h"
#include "qz/task/Scheduler.h"
#include "qz/util/HighResolutionTime.h"

#include <cstring>
#include <new>

namespace qz::task {

using qz::sys::thread::CriticalSectionLock;
using qz::sys::thread::ScopedLock;

namespace {

constexpr std::uint32_t entriesPerPoolBlock = 256;
constexpr std::uint32_t entryAlignment = 64;
constexpr const char* wrapperLocation = "file=qz/task/SchedulerImpRepeatable, line=208";

} // namespace

/// One registered interval task. The task, its parameters, its priority and its set are
/// fixed at registration; the flags are read and written under the record's own lock; the
/// last run time belongs to the runner.
struct Repeatable::RepeatableEntry
{
    std::uint32_t lastRun = 0;
    std::uint32_t interval = 0;
    std::uint32_t handle = Group::noTaskSet;
    ISchedulerTask* task = nullptr;
    std::uint8_t data[Group::maxParameterSize] = {};
    std::uint32_t size = 0;
    const char* location = nullptr;
    std::uint32_t priority = 0;
    qz::sys::thread::Mutex lock;
    /// The wrapper has been queued and has not started.
    bool queued = false;
    /// The task is running.
    bool running = false;
    /// Registered and not removed.
    bool active = false;
};

void Repeatable::TaskRunWrapper::run(const TaskParameters& parameters, std::uint32_t context,
                                     std::uint32_t threadIndex)
{
    RepeatableEntry* entry = nullptr;
    if (parameters.data == nullptr || parameters.size != sizeof(entry))
        return;
    std::memcpy(&entry, parameters.data, sizeof(entry));
    runEntry(entry, context, threadIndex);
}

Repeatable::Repeatable(Scheduler& scheduler)
    : m_scheduler(scheduler)
    , m_lock(lockSpinCount)
    , m_pool(new qz::memory::FixedBlockPool(entriesPerPoolBlock, sizeof(RepeatableEntry), 0, entryAlignment))
{
    m_thread = qz::sys::thread::Thread::createThread(this, "Scheduler repeatable thread");
}

Repeatable::~Repeatable()
{
    {
        CriticalSectionLock lock(m_lock);
        m_stop.store(true, std::memory_order_relaxed);
    }
    qz::sys::thread::joinAndDestroyThread(m_thread);

    // Queued wrappers hold pointers to the records and would still run on the workers:
    // cancelling a record's set drops its queued run and waits for a running one, and only
    // then is the record freed.
    for (std::uint32_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i] != nullptr)
            freeEntry(m_entries[i]);
        m_entries[i] = nullptr;
    }
    delete m_pool;
}

std::uint32_t Repeatable::addRepeatableTask(std::uint32_t priority, ISchedulerTask* task, std::uint32_t interval,
                                            const TaskParameters* parameters)
{
    CriticalSectionLock lock(m_lock);
    RepeatableEntry* entry = new (m_pool->allocateBlock()) RepeatableEntry;
    entry->lastRun = 0;
    entry->interval = interval;
    entry->task = task;
    entry->priority = priority;
    entry->active = true;
    if (parameters != nullptr && parameters->isCopyable())
    {
        std::memcpy(entry->data, parameters->data, parameters->size);
        entry->size = parameters->size;
        entry->location = parameters->location;
    }
    entry->handle = m_scheduler.createTaskSet(priority);

    for (std::uint32_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i] == nullptr)
        {
            m_entries[i] = entry;
            return i;
        }
    }
    m_entries.pushBack(entry);
    return m_entries.size() - 1;
}

void Repeatable::removeRepeatableTask(std::uint32_t index)
{
    RepeatableEntry* entry;
    {
        // Read under the lock: a registration may move the array meanwhile.
        CriticalSectionLock lock(m_lock);
        if (index >= m_entries.size())
            return;
        entry = m_entries[index];
    }
    if (entry == nullptr)
        return;

    bool running;
    std::uint32_t priority;
    std::uint32_t handle;
    {
        ScopedLock lock(entry->lock);
        entry->active = false;
        running = entry->running;
        priority = entry->priority;
        handle = entry->handle;
    }
    // Once inactive the record may be freed by the runner at any time: only the copies
    // are used from here on. A set freed meanwhile is refused by its generation.
    if (running)
        m_scheduler.waitForTaskSet(priority, handle);
}

void Repeatable::pause()
{
    CriticalSectionLock lock(m_lock);
    m_enabled = false;
}

void Repeatable::resume()
{
    CriticalSectionLock lock(m_lock);
    m_enabled = true;
}

bool Repeatable::isEnabled()
{
    CriticalSectionLock lock(m_lock);
    return m_enabled;
}

bool Repeatable::tryQueue(RepeatableEntry* entry)
{
    ScopedLock lock(entry->lock);
    if (entry->queued || entry->running)
        return false;
    if (!entry->active)
        return true;
    RepeatableEntry* pointer = entry;
    TaskParameters parameters{&pointer, sizeof(pointer), wrapperLocation};
    if (m_scheduler.addTask(entry->priority, entry->handle, Group::modeUrgent, &m_wrapper, &parameters))
        entry->queued = true;
    return false;
}

void Repeatable::runEntry(RepeatableEntry* entry, std::uint32_t context, std::uint32_t threadIndex)
{
    {
        ScopedLock lock(entry->lock);
        const bool active = entry->active;
        if (active)
            entry->running = true;
        entry->queued = false;
        if (!active)
            return;
    }

    TaskParameters parameters;
    if (entry->size != 0)
    {
        parameters.data = entry->data;
        parameters.size = entry->size;
        parameters.location = entry->location;
    }
    entry->task->run(parameters, context, threadIndex);

    ScopedLock lock(entry->lock);
    entry->queued = false;
    entry->running = false;
}

void Repeatable::freeEntry(RepeatableEntry* entry)
{
    m_scheduler.cancelTaskSet(entry->priority, entry->handle);
    entry->~RepeatableEntry();
    CriticalSectionLock lock(m_lock);
    m_pool->freeBlock(entry);
}

void Repeatable::run()
{
    for (;;)
    {
        qz::sys::thread::Thread::sleep(passIntervalMilliseconds);

        bool stop;
        {
            CriticalSectionLock lock(m_lock);
            if (m_enabled)
            {
                const std::uint32_t now = static_cast<std::uint32_t>(qz::util::getHighResolutionTime());
                const std::uint32_t count = m_entries.size();
                for (std::uint32_t i = 0; i < count; ++i)
                {
                    RepeatableEntry* entry = m_entries[i];
                    if (entry == nullptr)
                        continue;
                    std::uint32_t elapsed = now - entry->lastRun;
                    if (entry->lastRun > now)
                        elapsed -= 1;
                    if (elapsed < entry->interval)
                        continue;
                    entry->lastRun = now;
                    if (tryQueue(entry))
                    {
                        m_entries[i] = nullptr;
                        m_freed.pushBack(entry);
                    }
                }
            }
            stop = m_stop.load(std::memory_order_relaxed);
        }

        if (!m_freed.empty())
        {
            // Freeing a record cancels its task set, which may wait for the group's wait lock:
            // never while holding the runner lock, which a task of the awaited set may need.
            for (RepeatableEntry* entry : m_freed)
                freeEntry(entry);
            m_freed.clear();
        }
        if (stop)
            return;
    }
}

} // namespace qz::task
