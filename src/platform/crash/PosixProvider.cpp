#include "platform/crash/PosixProvider.h"

#include "platform/crash/CallStack.h"
#include "platform/crash/DumpWriter.h"
#include "platform/crash/FaultGuard.h"

#include <climits>
#include <unistd.h>

namespace qz::platform::crash {

bool PosixProvider::installFaultHandler(FaultCallback onFault)
{
    return FaultGuard::install(onFault);
}

bool PosixProvider::installAbortHandler(AbortCallback onAbort)
{
    return FaultGuard::installAbortHandler(onAbort);
}

void PosixProvider::setExitCodeAfterFault(int code)
{
    FaultGuard::setExitCode(code);
}

int PosixProvider::captureStack(void** frames, int skip, int maxFrames)
{
    // One more for this function's own frame; the barrier keeps it a frame of its own.
    const int count = crash::captureStack(frames, skip + 1, maxFrames);
    asm volatile("" ::: "memory");
    return count;
}

bool PosixProvider::findModule(const void* address, ModuleInfo& module)
{
    return crash::findModule(address, module);
}

Symbol PosixProvider::symbolize(const void* address)
{
    return crash::symbolize(address);
}

DumpWriter& PosixProvider::dumpWriter()
{
    static AbsentDumpWriter absent;
    return absent;
}

std::string PosixProvider::programPath()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return {};
    }
    return std::string(path, static_cast<std::size_t>(length));
}

void PosixProvider::raiseFault()
{
    crash::raiseFault();
}

} // namespace qz::platform::crash
