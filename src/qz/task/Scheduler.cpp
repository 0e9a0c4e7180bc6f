#include "qz/task/Scheduler.h"

#include "qz/sys/thread/Thread.h"
#include "qz/task/Group.h"
#include "qz/task/ISchedulerTask.h"
#include "qz/task/Repeatable.h"

#include <algorithm>

namespace qz::task {

Scheduler::Scheduler(std::uint32_t logicalProcessorCount)
{
    const std::uint32_t n = std::min(logicalProcessorCount, maxProcessorCount);
    m_high = std::make_unique<Group>(1, Group::kindHigh);
    m_normal = std::make_unique<Group>(std::max(n, 1u), Group::kindNormal);
    m_low = std::make_unique<Group>(std::max(n, 3u), Group::kindLow);
    // Last: its thread queues into the groups as soon as it runs.
    m_repeatable = std::make_unique<Repeatable>(*this);
}

Scheduler::~Scheduler()
{
    m_repeatable.reset();
    m_low.reset();
    m_normal.reset();
    m_high.reset();
}

Group& Scheduler::getGroup(std::uint32_t priority)
{
    switch (priority)
    {
    case priorityHigh:
        return *m_high;
    case priorityLow:
        return *m_low;
    default:
        return *m_normal;
    }
}

std::uint32_t Scheduler::getThreadCount(std::uint32_t mask) const
{
    std::uint32_t count = 0;
    if ((mask & priorityHigh) != 0)
        count += m_high->getThreadCount();
    if ((mask & priorityNormal) != 0)
        count += m_normal->getThreadCount();
    if ((mask & priorityLow) != 0)
        count += m_low->getThreadCount();
    return count;
}

std::uint32_t Scheduler::createTaskSet(std::uint32_t priority)
{
    return getGroup(priority).createTaskSet();
}

void Scheduler::cancelTaskSet(std::uint32_t priority, std::uint32_t handle)
{
    getGroup(priority).cancelTaskSet(handle);
}

void Scheduler::waitForTaskSet(std::uint32_t priority, std::uint32_t handle)
{
    getGroup(priority).waitForTaskSet(handle);
}

bool Scheduler::addTasks(std::uint32_t priority, std::uint32_t handle, std::uint32_t mode, ISchedulerTask* task,
                         std::uint32_t count, const TaskParameters* parameters)
{
    return getGroup(priority).addTasks(handle, mode, task, count, parameters);
}

bool Scheduler::addTask(std::uint32_t priority, std::uint32_t handle, std::uint32_t mode, ISchedulerTask* task,
                        const TaskParameters* parameters)
{
    return addTasks(priority, handle, mode, task, 1, parameters);
}

void Scheduler::addBackgroundTask(ISchedulerTask* task, const TaskParameters* parameters)
{
    m_low->addTasks(Group::noTaskSet, Group::modeNormal, task, 1, parameters);
}

bool Scheduler::setFinalTask(std::uint32_t priority, std::uint32_t handle, ISchedulerTask* task,
                             const TaskParameters* parameters)
{
    return getGroup(priority).setFinalTask(handle, task, parameters);
}

void Scheduler::waitUntilGroupsIdle(std::uint32_t mask)
{
    Group* const groups[] = {m_high.get(), m_normal.get(), m_low.get()};
    const std::uint32_t bits[] = {priorityHigh, priorityNormal, priorityLow};
    // waitUntilIdle does not wait for runs that go on with an empty queue, and a run may
    // queue more work in any group: repeat until no selected group is busy.
    bool busy;
    do
    {
        for (int i = 0; i < 3; ++i)
        {
            if ((mask & bits[i]) != 0)
                groups[i]->waitUntilIdle();
        }
        busy = false;
        for (int i = 0; i < 3; ++i)
        {
            if ((mask & bits[i]) != 0 && groups[i]->isBusy())
                busy = true;
        }
        // A run going on with an empty queue is not waited for by waitUntilIdle: give the
        // processor to it instead of asking its group's lock again at once.
        if (busy)
            qz::sys::thread::Thread::sleep(0);
    } while (busy);
}

void Scheduler::waitForGroups(std::uint32_t mask)
{
    m_repeatable->pause();
    waitUntilGroupsIdle(mask);
    m_repeatable->resume();
}

void Scheduler::waitForGroupsAndPause(std::uint32_t mask)
{
    m_repeatable->pause();
    waitUntilGroupsIdle(mask);
}

void Scheduler::synchronize()
{
    waitForGroups(priorityHigh | priorityNormal);
}

std::uint32_t Scheduler::addRepeatableTask(std::uint32_t priority, ISchedulerTask* task, std::uint32_t interval,
                                           const TaskParameters* parameters)
{
    return m_repeatable->addRepeatableTask(priority, task, interval, parameters);
}

void Scheduler::removeRepeatableTask(std::uint32_t index)
{
    m_repeatable->removeRepeatableTask(index);
}

} // namespace qz::task
