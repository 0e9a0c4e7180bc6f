#pragma once

namespace qz::platform::sys {

/// What the engine asks of the machine and the operating system.
class SystemInfo
{
public:
    /// The version this platform reports in the engine's major × 256 + minor form: the
    /// level whose features it offers. Touch input is there (0x601 and up); the features
    /// the engine only uses from 0x602 on (slate mode, the preferred display orientation)
    /// are not.
    static constexpr int hostVersion = 0x601;

    virtual ~SystemInfo() = default;

    /// The number of logical processors, or 0 when the system cannot tell. Serves the
    /// system helpers' processor count and so the task scheduler.
    virtual unsigned logicalProcessorCount() const = 0;
    /// The operating-system version as major × 256 + minor, or 0 when unknown. Serves the
    /// system helpers' version query (touch devices, the window-message devices, the renderer).
    virtual int osVersion() const = 0;

    /// The back end in use: the installed one, else the POSIX one.
    static SystemInfo& current();
    /// Installs a back end (null: back to the POSIX one); not owned.
    static void install(SystemInfo* backEnd);
};

} // namespace qz::platform::sys
