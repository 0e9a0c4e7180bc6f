#pragma once

#include <cstdint>
#include <memory>

namespace qz::task {

class Group;
class ISchedulerTask;
class Repeatable;
struct TaskParameters;

/// The process's task scheduler: three worker groups (high, normal, low) and the runner of
/// interval tasks. Operations take a priority code (priorityHigh, priorityNormal,
/// priorityLow; any other value selects the normal group) or a mask of the same bits.
class Scheduler
{
public:
    static constexpr std::uint32_t priorityHigh = 1;
    static constexpr std::uint32_t priorityNormal = 2;
    static constexpr std::uint32_t priorityLow = 4;
    static constexpr std::uint32_t allGroups = priorityHigh | priorityNormal | priorityLow;
    /// Groups are not sized beyond this many logical processors.
    static constexpr std::uint32_t maxProcessorCount = 128;

    /// Builds the high group with 1 thread, the normal group with max(n, 1) and the low group
    /// with max(n, 3), where n is the logical processor count cut to 128; then the runner.
    explicit Scheduler(std::uint32_t logicalProcessorCount);
    /// Destroys the runner, then the low, normal and high group.
    ~Scheduler();

    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// The group of a priority code, for callers that work on a group directly.
    Group& getGroup(std::uint32_t priority);
    Repeatable& getRepeatable() { return *m_repeatable; }

    /// The sum of the thread counts of the groups in the mask.
    std::uint32_t getThreadCount(std::uint32_t mask) const;

    std::uint32_t createTaskSet(std::uint32_t priority);
    void cancelTaskSet(std::uint32_t priority, std::uint32_t handle);
    void waitForTaskSet(std::uint32_t priority, std::uint32_t handle);
    /// See Group::addTasks; false when the handle names no set in use.
    bool addTasks(std::uint32_t priority, std::uint32_t handle, std::uint32_t mode, ISchedulerTask* task,
                  std::uint32_t count, const TaskParameters* parameters);
    bool addTask(std::uint32_t priority, std::uint32_t handle, std::uint32_t mode, ISchedulerTask* task,
                 const TaskParameters* parameters);
    /// One run of no set, in normal mode, in the low group.
    void addBackgroundTask(ISchedulerTask* task, const TaskParameters* parameters);
    bool setFinalTask(std::uint32_t priority, std::uint32_t handle, ISchedulerTask* task,
                      const TaskParameters* parameters);

    /// Pauses the interval tasks, waits until the groups of the mask are idle (queue empty and
    /// nothing running), then resumes the interval tasks.
    void waitForGroups(std::uint32_t mask);
    /// waitForGroups, leaving the interval tasks paused.
    void waitForGroupsAndPause(std::uint32_t mask);
    /// waitForGroups with the high and normal groups.
    void synchronize();

    /// Forwarded to the runner of interval tasks.
    std::uint32_t addRepeatableTask(std::uint32_t priority, ISchedulerTask* task, std::uint32_t interval,
                                    const TaskParameters* parameters);
    void removeRepeatableTask(std::uint32_t index);

private:
    void waitUntilGroupsIdle(std::uint32_t mask);

    std::unique_ptr<Group> m_high;
    std::unique_ptr<Group> m_normal;
    std::unique_ptr<Group> m_low;
    std::unique_ptr<Repeatable> m_repeatable;
};

} // namespace qz::task
