#pragma once

namespace qz::engine::resource {

/// One unit of offline resource processing that a processer module queues on the job (which
/// then owns it and runs it).
class IProcesserTask
{
public:
    virtual ~IProcesserTask() = default;

    /// Does the work; true when it succeeded.
    virtual bool run() = 0;
};

} // namespace qz::engine::resource
