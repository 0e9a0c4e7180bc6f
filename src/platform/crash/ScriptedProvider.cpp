#include "platform/crash/ScriptedProvider.h"

#include "platform/crash/CallStack.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace qz::platform::crash {

namespace {

std::string hexAddress(const void* address)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%p", address);
    return text;
}

} // namespace

DumpWriter::Library ScriptedDumpWriter::load()
{
    return library_;
}

bool ScriptedDumpWriter::write(int fileDescriptor, const FaultRecord&, const char* comment,
                               std::uint32_t& errorCode)
{
    if (writeError_ != 0) {
        errorCode = writeError_;
        return false;
    }
    const std::size_t length = comment != nullptr ? std::strlen(comment) : 0;
    std::size_t done = 0;
    while (done < length) {
        const ssize_t written = ::write(fileDescriptor, comment + done, length - done);
        if (written <= 0) {
            errorCode = static_cast<std::uint32_t>(errno);
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void ScriptedProvider::record(const std::string& line)
{
    std::lock_guard<std::mutex> guard(lock_);
    log_.push_back(line);
}

void ScriptedProvider::setStack(std::vector<void*> frames)
{
    std::lock_guard<std::mutex> guard(lock_);
    stack_ = std::move(frames);
}

void ScriptedProvider::addModule(const std::string& path, std::uintptr_t base, std::uintptr_t size)
{
    std::lock_guard<std::mutex> guard(lock_);
    modules_.push_back({path, base, size});
}

void ScriptedProvider::addSymbol(const void* address, const std::string& name)
{
    std::lock_guard<std::mutex> guard(lock_);
    symbols_.push_back({address, name});
}

void ScriptedProvider::setProgramPath(const std::string& path)
{
    std::lock_guard<std::mutex> guard(lock_);
    programPath_ = path;
}

void ScriptedProvider::setInstallResult(bool result)
{
    std::lock_guard<std::mutex> guard(lock_);
    installResult_ = result;
}

bool ScriptedProvider::injectFault(const FaultRecord& faultRecord)
{
    FaultCallback callback = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        callback = faultCallback_;
    }
    if (callback == nullptr) {
        return false;
    }
    callback(faultRecord);
    return true;
}

bool ScriptedProvider::injectAbort()
{
    AbortCallback callback = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        callback = abortCallback_;
    }
    if (callback == nullptr) {
        return false;
    }
    callback();
    return true;
}

std::vector<std::string> ScriptedProvider::log() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return log_;
}

int ScriptedProvider::exitCodeAfterFault() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return exitCode_;
}

bool ScriptedProvider::faultHandlerInstalled() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return faultCallback_ != nullptr;
}

bool ScriptedProvider::abortHandlerInstalled() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return abortCallback_ != nullptr;
}

bool ScriptedProvider::installFaultHandler(FaultCallback onFault)
{
    bool result = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        result = installResult_;
        if (result) {
            faultCallback_ = onFault;
        }
    }
    record(std::string("ScriptedProvider::installFaultHandler - ") + (result ? "ok" : "failed"));
    return result;
}

bool ScriptedProvider::installAbortHandler(AbortCallback onAbort)
{
    bool result = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        result = installResult_;
        if (result) {
            abortCallback_ = onAbort;
        }
    }
    record(std::string("ScriptedProvider::installAbortHandler - ") + (result ? "ok" : "failed"));
    return result;
}

void ScriptedProvider::setExitCodeAfterFault(int code)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        exitCode_ = code;
    }
    record("ScriptedProvider::setExitCodeAfterFault - " + std::to_string(code));
}

int ScriptedProvider::captureStack(void** frames, int skip, int maxFrames)
{
    int count = 0;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (frames != nullptr && skip >= 0) {
            const int limit = maxFrames < maxStackFrames ? maxFrames : maxStackFrames;
            for (std::size_t i = static_cast<std::size_t>(skip); i < stack_.size() && count < limit; ++i) {
                frames[count++] = stack_[i];
            }
        }
    }
    record("ScriptedProvider::captureStack - " + std::to_string(count));
    return count;
}

bool ScriptedProvider::findModule(const void* address, ModuleInfo& module)
{
    bool found = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        const auto value = reinterpret_cast<std::uintptr_t>(address);
        for (const Module& candidate : modules_) {
            if (value >= candidate.base && value - candidate.base < candidate.size) {
                // The path stays valid while the module is scripted, as a loader's would.
                module.path = candidate.path.c_str();
                module.base = reinterpret_cast<const void*>(candidate.base);
                found = true;
                break;
            }
        }
    }
    record("ScriptedProvider::findModule - " + hexAddress(address) + (found ? " found" : " none"));
    return found;
}

Symbol ScriptedProvider::symbolize(const void* address)
{
    Symbol symbol;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (const SymbolEntry& entry : symbols_) {
            if (entry.address == address) {
                symbol.name = entry.name;
                break;
            }
        }
    }
    record("ScriptedProvider::symbolize - " + hexAddress(address) + " " + symbol.name);
    return symbol;
}

DumpWriter& ScriptedProvider::dumpWriter()
{
    record("ScriptedProvider::dumpWriter - scripted");
    return dumpWriter_;
}

std::string ScriptedProvider::programPath()
{
    std::string path;
    {
        std::lock_guard<std::mutex> guard(lock_);
        path = programPath_;
    }
    record("ScriptedProvider::programPath - " + path);
    return path;
}

void ScriptedProvider::raiseFault()
{
    record("ScriptedProvider::raiseFault - access violation");
    FaultRecord fault;
    fault.code = codeAccessViolation;
    fault.signalNumber = SIGSEGV;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (void* frame : stack_) {
            if (fault.stackCount == maxStackFrames) {
                break;
            }
            fault.stack[fault.stackCount++] = frame;
        }
    }
    injectFault(fault);
}

} // namespace qz::platform::crash
