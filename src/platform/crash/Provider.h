#pragma once

#include "platform/crash/FaultRecord.h"

#include <string>

namespace qz::platform::crash {

class DumpWriter;
struct ModuleInfo;
struct Symbol;

/// Everything crash handling asks of the platform, in one place so that a test can
/// put its own in. The program uses PosixProvider.
class Provider
{
public:
    virtual ~Provider() = default;

    /// FaultGuard::install.
    virtual bool installFaultHandler(FaultCallback onFault) = 0;
    /// FaultGuard::installAbortHandler.
    virtual bool installAbortHandler(AbortCallback onAbort) = 0;
    /// FaultGuard::setExitCode.
    virtual void setExitCodeAfterFault(int code) = 0;
    /// captureStack; frames[0] is in the caller of this function when skip is 0.
    virtual int captureStack(void** frames, int skip, int maxFrames) = 0;
    /// findModule.
    virtual bool findModule(const void* address, ModuleInfo& module) = 0;
    /// symbolize.
    virtual Symbol symbolize(const void* address) = 0;
    /// The dump library.
    virtual DumpWriter& dumpWriter() = 0;
    /// The running program's own file, absolute.
    virtual std::string programPath() = 0;
    /// raiseFault.
    virtual void raiseFault() = 0;
};

/// The provider in use: the one a test set, else the POSIX one.
Provider& provider();

/// Puts a provider in (null: back to the POSIX one). The caller keeps it alive while set.
void setProvider(Provider* replacement);

} // namespace qz::platform::crash
