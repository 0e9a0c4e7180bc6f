#pragma once

#include "platform/crash/DumpWriter.h"
#include "platform/crash/Provider.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace qz::platform::crash {

/// A dump library with a scripted answer. A successful write puts the comment text into
/// the file, so a test can read what the dump would carry.
class ScriptedDumpWriter final : public DumpWriter
{
public:
    void setLibrary(Library library) { library_ = library; }
    /// Makes writes fail with errorCode (0: writes succeed again).
    void failWrites(std::uint32_t errorCode) { writeError_ = errorCode; }

    Library load() override;
    bool write(int fileDescriptor, const FaultRecord& record, const char* comment,
               std::uint32_t& errorCode) override;

private:
    Library library_ = Library::Missing;
    std::uint32_t writeError_ = 0;
};

/// The test back end: scripted stacks, modules, symbols and program path, one log line
/// per call, faults injected by hand instead of raised.
class ScriptedProvider final : public Provider
{
public:
    void setStack(std::vector<void*> frames);
    /// Addresses in [base, base + size) belong to the module at path.
    void addModule(const std::string& path, std::uintptr_t base, std::uintptr_t size);
    void addSymbol(const void* address, const std::string& name);
    void setProgramPath(const std::string& path);
    void setInstallResult(bool result);
    ScriptedDumpWriter& scriptedDumpWriter() { return dumpWriter_; }

    /// Hands the record to the installed fault callback as the report thread would;
    /// false when none is installed.
    bool injectFault(const FaultRecord& record);
    /// Runs the installed abort callback; false when none is installed.
    bool injectAbort();

    std::vector<std::string> log() const;
    int exitCodeAfterFault() const;
    bool faultHandlerInstalled() const;
    bool abortHandlerInstalled() const;

    bool installFaultHandler(FaultCallback onFault) override;
    bool installAbortHandler(AbortCallback onAbort) override;
    void setExitCodeAfterFault(int code) override;
    int captureStack(void** frames, int skip, int maxFrames) override;
    bool findModule(const void* address, ModuleInfo& module) override;
    Symbol symbolize(const void* address) override;
    DumpWriter& dumpWriter() override;
    std::string programPath() override;
    /// Injects an access violation at a null address with the scripted stack.
    void raiseFault() override;

private:
    struct Module
    {
        std::string path;
        std::uintptr_t base;
        std::uintptr_t size;
    };
    struct SymbolEntry
    {
        const void* address;
        std::string name;
    };

    void record(const std::string& line);

    mutable std::mutex lock_;
    std::vector<std::string> log_;
    std::vector<void*> stack_;
    std::vector<Module> modules_;
    std::vector<SymbolEntry> symbols_;
    std::string programPath_ = "/opt/velan/Velan1";
    bool installResult_ = true;
    FaultCallback faultCallback_ = nullptr;
    AbortCallback abortCallback_ = nullptr;
    int exitCode_ = -1;
    ScriptedDumpWriter dumpWriter_;
};

} // namespace qz::platform::crash
