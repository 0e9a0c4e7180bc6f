#pragma once

#include <string>

namespace qz::platform::crash {

/// The module (program or shared library) that holds an address.
struct ModuleInfo
{
    /// The module's path as the loader knows it; owned by the loader.
    const char* path = nullptr;
    const void* base = nullptr;
};

/// A symbol found for an address; the name is empty when none was found.
struct Symbol
{
    std::string name;
    /// Always 0: the loader's tables hold no line numbers.
    int line = 0;
};

/// Captures the calling thread's return addresses, innermost first: frames[0] is in the
/// caller of captureStack when skip is 0. At most maxFrames, never more than 50. Crash
/// handling (stack hash, fault record) and the assertion stack trace use it.
int captureStack(void** frames, int skip, int maxFrames);

/// The exported symbol that holds the address, demangled; line 0. For stack-trace text.
Symbol symbolize(const void* address);

/// The module that holds the address; false when it lies in none. For the crash
/// report's module names.
bool findModule(const void* address, ModuleInfo& module);

} // namespace qz::platform::crash
