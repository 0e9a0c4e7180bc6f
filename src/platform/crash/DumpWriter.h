#pragma once

#include <cstdint>

namespace qz::platform::crash {

struct FaultRecord;

/// Writes a memory dump of the faulting process for crash handling.
class DumpWriter
{
public:
    enum class Library
    {
        Loaded,
        /// The dump library cannot be loaded.
        Missing,
        /// The library loaded but has no dump function.
        EntryMissing
    };

    virtual ~DumpWriter() = default;

    /// Loads the dump library; asked once per report.
    virtual Library load() = 0;

    /// Writes the dump into the open file, with comment (zero-terminated) as its comment
    /// stream. False with a system error code when it fails.
    virtual bool write(int fileDescriptor, const FaultRecord& record, const char* comment,
                       std::uint32_t& errorCode) = 0;
};

/// No dump library exists on this platform: load answers Missing.
class AbsentDumpWriter final : public DumpWriter
{
public:
    Library load() override;
    bool write(int fileDescriptor, const FaultRecord& record, const char* comment,
               std::uint32_t& errorCode) override;
};

} // namespace qz::platform::crash
