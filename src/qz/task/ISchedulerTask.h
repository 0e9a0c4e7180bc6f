#pragma once

#include <cstdint>

namespace qz::task {

/// The parameter block of one queued run of a task. The scheduler copies the bytes into
/// the queued run only when data, size and location are all given; the block handed to
/// run lives only for the duration of that call.
struct TaskParameters
{
    /// Largest block copied into a queued run.
    static constexpr std::uint32_t maxCopiedSize = 56;

    const void* data = nullptr;
    std::uint32_t size = 0;
    /// Where the task was queued, "file=<source file>, line=<number>"; for diagnostics only.
    const char* location = nullptr;

    /// Whether the scheduler copies the block: data, size and location are all given and the
    /// bytes fit. Any other block is queued as no parameters (a larger one is not cut, which
    /// would hand the task part of its data).
    bool isCopyable() const
    {
        return data != nullptr && size != 0 && location != nullptr && size <= maxCopiedSize;
    }
};

/// A unit of work run by the scheduler's worker threads. The scheduler never owns task
/// objects: one object may be queued many times, in several sets, and must outlive every
/// queued run of it.
class ISchedulerTask
{
public:
    virtual ~ISchedulerTask() = default;

    /// A constant text naming the task kind.
    virtual const char* getName() const = 0;
    /// Does the work. The context is a reserved word (always 0); the thread index is 1 to N
    /// for the N workers of the group and 0 on a thread that helps while it waits.
    virtual void run(const TaskParameters& parameters, std::uint32_t context, std::uint32_t threadIndex) = 0;
};

} // namespace qz::task
