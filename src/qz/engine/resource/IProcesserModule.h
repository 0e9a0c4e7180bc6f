#pragma once

#include <cstdint>

namespace qz::string {
class TemporaryHeapString;
}

namespace qz::engine::base::resourcebase {
class ResourceBase;
}

namespace qz::engine::resource {

class IProcesserJob;
class IProcesserPlatformSettings;

/// A subsystem's member of the offline resource processing: it turns the subsystem's
/// resources into their processed files by queueing tasks on the job.
class IProcesserModule
{
public:
    virtual ~IProcesserModule() = default;

    /// Processes every resource of the module whose outputs are out of date.
    virtual void processAll(const IProcesserPlatformSettings& settings, IProcesserJob& job) = 0;
    /// Processes every resource of the module, up to date or not.
    virtual void processAllForced(const IProcesserPlatformSettings& settings, IProcesserJob& job) = 0;
    /// Processes one resource, up to date or not, when it is one of the module's.
    virtual void processResource(const IProcesserPlatformSettings& settings, IProcesserJob& job,
                                 qz::engine::base::resourcebase::ResourceBase* resource) = 0;
    /// The index-th extension of the processed files, with its flag value; false past the
    /// last.
    virtual bool getOutputExtension(std::int32_t index, qz::string::TemporaryHeapString& extension,
                                    std::int32_t& value) const = 0;
};

} // namespace qz::engine::resource
