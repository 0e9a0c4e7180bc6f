#include "qz/physics/PhysicsCpuDispatcher.h"

#include "qz/task/Scheduler.h"

#include <cstring>

namespace qz::physics {

namespace {
constexpr std::uint32_t GROUP = qz::task::Scheduler::priorityNormal;
/// Append at the tail of the group's queue.
constexpr std::uint32_t QUEUE_AT_TAIL = 1;
constexpr const char* LOCATION = "file=PhysicsCpuDispatcher.cpp, line=0";
} // namespace

PhysicsCpuDispatcher::PhysicsCpuDispatcher(qz::task::Scheduler* scheduler) : m_scheduler(scheduler)
{
    if (m_scheduler == nullptr)
        return;
    const std::uint32_t threads = m_scheduler->getThreadCount(GROUP);
    m_workerCount = threads > 0 ? threads - 1 : 0;
    if (m_workerCount > 0)
        m_taskSet = m_scheduler->createTaskSet(GROUP);
}

PhysicsCpuDispatcher::~PhysicsCpuDispatcher()
{
    if (m_scheduler != nullptr && m_workerCount > 0)
    {
        m_scheduler->waitForTaskSet(GROUP, m_taskSet);
        m_scheduler->cancelTaskSet(GROUP, m_taskSet);
    }
}

void PhysicsCpuDispatcher::submit(qz::platform::phys::Task& task)
{
    qz::platform::phys::Task* pointer = &task;
    const qz::task::TaskParameters parameters{&pointer, sizeof(pointer), LOCATION};
    if (m_scheduler == nullptr || m_workerCount == 0 ||
        !m_scheduler->addTask(GROUP, m_taskSet, QUEUE_AT_TAIL, &m_wrapper, &parameters))
    {
        // No worker to take it: the task runs here rather than never.
        task.run();
        task.release();
    }
}

void PhysicsCpuDispatcher::waitForTasks()
{
    if (m_scheduler != nullptr && m_workerCount > 0)
        m_scheduler->waitForTaskSet(GROUP, m_taskSet);
}

void PhysicsCpuDispatcher::TaskWrapper::run(const qz::task::TaskParameters& parameters, std::uint32_t /*context*/,
                                            std::uint32_t /*threadIndex*/)
{
    qz::platform::phys::Task* task = nullptr;
    if (parameters.data == nullptr || parameters.size != sizeof(task))
        return;
    std::memcpy(&task, parameters.data, sizeof(task));
    task->run();
    task->release();
}

} // namespace qz::physics
