#include "platform/crash/CallStack.h"

#include "platform/crash/FaultRecord.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace qz::platform::crash {

__attribute__((noinline)) int captureStack(void** frames, int skip, int maxFrames)
{
    if (frames == nullptr || skip < 0 || maxFrames <= 0) {
        return 0;
    }
    if (maxFrames > maxStackFrames) {
        maxFrames = maxStackFrames;
    }
    // Room for this function's own frames (a sanitizer's wrapper around backtrace adds one).
    constexpr int ownFramesRoom = 4;
    void* captured[ownFramesRoom + maxStackFrames + 64];
    constexpr int capacity = static_cast<int>(sizeof(captured) / sizeof(captured[0]));
    const int wanted = ownFramesRoom + skip + maxFrames;
    const int count = backtrace(captured, wanted < capacity ? wanted : capacity);

    // The caller's frame is the one that returns where this call returns.
    void* const callerReturn = __builtin_return_address(0);
    int caller = 1;
    for (int i = 0; i < count && i < ownFramesRoom; ++i) {
        if (captured[i] == callerReturn) {
            caller = i;
            break;
        }
    }
    const int first = caller + skip;
    if (count <= first) {
        return 0;
    }
    const int taken = count - first < maxFrames ? count - first : maxFrames;
    std::memcpy(frames, captured + first, static_cast<std::size_t>(taken) * sizeof(void*));
    return taken;
}

Symbol symbolize(const void* address)
{
    Symbol symbol;
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_sname == nullptr) {
        return symbol;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    symbol.name = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
    std::free(demangled);
    return symbol;
}

bool findModule(const void* address, ModuleInfo& module)
{
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return false;
    }
    module.path = info.dli_fname;
    module.base = info.dli_fbase;
    return true;
}

} // namespace qz::platform::crash
