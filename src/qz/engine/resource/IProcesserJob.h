#pragma once

namespace qz::engine::base::resourcebase {
class ResourceBase;
}

namespace qz::engine::resource {

class IProcesserTask;

/// The run that collects the tasks of the processer modules and reports progress.
class IProcesserJob
{
public:
    virtual ~IProcesserJob() = default;

    virtual bool isCancelled() const = 0;
    /// One file was found up to date and needs no task.
    virtual void countUpToDate() = 0;
    /// Takes ownership of the task.
    virtual void addTask(IProcesserTask* task) = 0;
    /// A resource processed for the first platform.
    virtual void noteResource(qz::engine::base::resourcebase::ResourceBase* resource) = 0;
    virtual void setCurrentResource(qz::engine::base::resourcebase::ResourceBase* resource) = 0;
    virtual void setModuleName(const char* name) = 0;
};

} // namespace qz::engine::resource
