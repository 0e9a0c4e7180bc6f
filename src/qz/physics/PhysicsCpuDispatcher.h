#pragma once

#include "platform/phys/EngineHooks.h"
#include "qz/task/ISchedulerTask.h"

#include <cstdint>

namespace qz::task {
class Scheduler;
}

namespace qz::physics {

/// Hands the simulation's tasks to the engine scheduler's normal group, in one task set, at
/// the tail of the queue. The simulation has one worker fewer than the group has threads (the
/// stepping thread is one); with none, or without a scheduler, it steps inline.
class PhysicsCpuDispatcher : public qz::platform::phys::TaskDispatcher
{
public:
    explicit PhysicsCpuDispatcher(qz::task::Scheduler* scheduler);
    ~PhysicsCpuDispatcher() override;

    PhysicsCpuDispatcher(const PhysicsCpuDispatcher&) = delete;
    PhysicsCpuDispatcher& operator=(const PhysicsCpuDispatcher&) = delete;

    std::uint32_t workerCount() const override { return m_workerCount; }
    /// Queues the task; it runs once and is released on a worker.
    void submit(qz::platform::phys::Task& task) override;
    /// Waits until every submitted task has run.
    void waitForTasks();

private:
    /// Runs the physics task whose address the parameter block holds, then releases it.
    class TaskWrapper : public qz::task::ISchedulerTask
    {
    public:
        const char* getName() const override { return "PhysXCpuDispatcherTaskWrapper"; }
        void run(const qz::task::TaskParameters& parameters, std::uint32_t context,
                 std::uint32_t threadIndex) override;
    };

    qz::task::Scheduler* m_scheduler;
    std::uint32_t m_workerCount = 0;
    std::uint32_t m_taskSet = 0;
    TaskWrapper m_wrapper;
};

} // namespace qz::physics
