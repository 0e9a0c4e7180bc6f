#pragma once

#include "platform/crash/Provider.h"

namespace qz::platform::crash {

/// The program's provider: signals, backtrace, the dynamic loader's tables and no dump
/// library.
class PosixProvider : public Provider
{
public:
    bool installFaultHandler(FaultCallback onFault) override;
    bool installAbortHandler(AbortCallback onAbort) override;
    void setExitCodeAfterFault(int code) override;
    int captureStack(void** frames, int skip, int maxFrames) override;
    bool findModule(const void* address, ModuleInfo& module) override;
    Symbol symbolize(const void* address) override;
    DumpWriter& dumpWriter() override;
    std::string programPath() override;
    void raiseFault() override;
};

} // namespace qz::platform::crash
