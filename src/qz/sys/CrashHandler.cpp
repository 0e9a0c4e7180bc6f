#include "qz/sys/CrashHandler.h"

#include "platform/crash/CallStack.h"
#include "platform/crash/DumpWriter.h"
#include "platform/crash/FaultRecord.h"
#include "platform/crash/Provider.h"
#include "platform/sys/Dialogs.h"
#include "qz/lang/AssertionLog.h"
#include "qz/sys/GameWindow.h"
#include "qz/sys/Platform.h"
#include "qz/sys/StackTrace.h"

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace qz::sys {

namespace crash = qz::platform::crash;

namespace {

constexpr std::size_t reportSize = 8096;
constexpr std::size_t pathSize = 4096;
constexpr int maxRelatedModules = 50;

std::atomic<bool> crashLogAsserts{false};
std::atomic<bool> faultHandlersInstalled{false};

/// A zero-terminated text in a fixed buffer; what does not fit is cut off.
class FixedText
{
public:
    FixedText(char* buffer, std::size_t size) : buffer_(buffer), size_(size) { buffer_[0] = '\0'; }

    void append(const char* text)
    {
        const std::size_t length = std::strlen(text);
        const std::size_t room = size_ - 1 - used_;
        const std::size_t taken = length < room ? length : room;
        std::memcpy(buffer_ + used_, text, taken);
        used_ += taken;
        buffer_[used_] = '\0';
    }

    void appendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list arguments;
        va_start(arguments, format);
        const int written = std::vsnprintf(buffer_ + used_, size_ - used_, format, arguments);
        va_end(arguments);
        if (written > 0) {
            const std::size_t room = size_ - 1 - used_;
            used_ += static_cast<std::size_t>(written) < room ? static_cast<std::size_t>(written) : room;
        }
    }

    /// A pointer as the report has always shown it: all its hexadecimal digits, upper case.
    void appendPointer(const void* pointer)
    {
        appendFormat("%0*" PRIXPTR, static_cast<int>(sizeof(void*) * 2), reinterpret_cast<std::uintptr_t>(pointer));
    }

    const char* text() const { return buffer_; }

private:
    char* buffer_;
    std::size_t size_;
    std::size_t used_ = 0;
};

const char* fileNameOf(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

/// h = h XOR (a + 0x9E3779B9 + (h << 6) + (h >> 2)) over the addresses, in 32-bit arithmetic.
std::uint32_t hashStack(void* const* frames, int count)
{
    std::uint32_t hash = 0;
    for (int i = 0; i < count; ++i) {
        const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(frames[i]));
        hash ^= address + 0x9E3779B9u + (hash << 6) + (hash >> 2);
    }
    return hash;
}

void appendRelatedModules(FixedText& report, const crash::FaultRecord& record)
{
    const char* names[maxRelatedModules];
    int nameCount = 0;
    for (int i = 0; i < record.stackCount && i < crash::maxStackFrames && nameCount < maxRelatedModules; ++i) {
        crash::ModuleInfo module;
        if (!crash::provider().findModule(record.stack[i], module) || module.path == nullptr) {
            continue;
        }
        const char* name = fileNameOf(module.path);
        bool known = false;
        for (int j = 0; j < nameCount && !known; ++j) {
            known = std::strcmp(names[j], name) == 0;
        }
        if (!known) {
            names[nameCount++] = name;
        }
    }
    if (nameCount == 0) {
        return;
    }
    report.append("Related modules: ");
    for (int i = 0; i < nameCount; ++i) {
        if (i > 0) {
            report.append(" ");
        }
        report.append(names[i]);
    }
    report.append("\n");
}

/// Creates the dump file, in "log/" beside the program or else beside the program
/// itself; the path tried last stays in path. -1 when neither can be created.
int createDumpFile(std::uint32_t hash, char* path, std::size_t pathCapacity)
{
    const std::string program = crash::provider().programPath();
    const std::size_t slash = program.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    for (const char* subfolder : {"log/", ""}) {
        std::snprintf(path, pathCapacity, "%s%s%s_%x.dmp", folder.c_str(), subfolder, name.c_str(), hash);
        const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
    }
    return -1;
}

/// Writes the dump; the report gains where it went or why there is none. False when the
/// report stopped at a failure before the dump was attempted.
bool writeDump(FixedText& report, const crash::FaultRecord& record)
{
    crash::DumpWriter& writer = crash::provider().dumpWriter();
    switch (writer.load()) {
    case crash::DumpWriter::Library::Missing:
        report.append("Cannot create minidump: Failed to load DbgHelp.dll");
        return false;
    case crash::DumpWriter::Library::EntryMissing:
        report.append("Cannot create minidump: Failed to load MiniDumpWriteDump");
        return false;
    case crash::DumpWriter::Library::Loaded:
        break;
    }

    // Named after the faulting stack, so that different crashes keep different dumps.
    const std::uint32_t hash = hashStack(record.stack, record.stackCount);
    char path[pathSize];
    const int fd = createDumpFile(hash, path, sizeof(path));
    if (fd < 0) {
        report.append("Cannot create minidump: Failed open file\n");
        report.append(path);
        return false;
    }
    std::uint32_t errorCode = 0;
    const bool written = writer.write(fd, record, report.text(), errorCode);
    close(fd);
    if (written) {
        report.append("Minidump:\n");
        report.append(path);
    } else {
        report.appendFormat("Cannot create minidump: MinidumpWriteDump failed with code 0x%x", errorCode);
    }
    return true;
}

void reportFault(const crash::FaultRecord& record)
{
    // A full-screen game window would hide the report.
    destroyGameWindow();
    handleUnhandledException(record);
}

// Runs in the abort signal handler, perhaps with the heap's lock held by the aborting
// thread (glibc's heap checks abort from inside malloc and free): it neither allocates
// nor uses stdio.
void reportAbort()
{
    const qz::lang::CrashLogAppender log;
    log.write("Abort triggered\n");
    writeStackTrace(log.descriptor());
}

// Platform start-up runs the installers registered here.
[[maybe_unused]] const bool installersRegistered = [] {
    setCrashHandlerInstallers({[] { installFaultHandlers(); }, [] { installAbortHandler(); }});
    return true;
}();

} // namespace

void setCrashLogAsserts(bool on)
{
    crashLogAsserts.store(on);
    if (faultHandlersInstalled.load()) {
        crash::provider().setExitCodeAfterFault(on ? crashExitCode : -1);
    }
}

bool isCrashLogAsserts()
{
    return crashLogAsserts.load();
}

bool installFaultHandlers()
{
    crash::Provider& platform = crash::provider();
    platform.setExitCodeAfterFault(crashLogAsserts.load() ? crashExitCode : -1);
    if (!platform.installFaultHandler(&reportFault)) {
        return false;
    }
    faultHandlersInstalled.store(true);
    // A pure virtual call or a failed library check ends in std::terminate and abort,
    // which the abort handler reports: nothing is replaced that would let the program
    // run on after such a fault.
    return true;
}

bool installAbortHandler()
{
    return crash::provider().installAbortHandler(&reportAbort);
}

int handleUnhandledException(const crash::FaultRecord& record)
{
    char buffer[reportSize];
    FixedText report(buffer, sizeof(buffer));
    report.appendFormat("Exception code: 0x%x\n", record.code);
    report.append("Address: 0x");
    report.appendPointer(record.address);
    crash::ModuleInfo module;
    if (crash::provider().findModule(record.address, module) && module.path != nullptr) {
        report.append(" in ");
        report.append(fileNameOf(module.path));
        report.append(":");
        report.appendPointer(module.base);
    }
    report.append("\n");
    appendRelatedModules(report, record);

    const bool reachedDump = writeDump(report, record);

    // Unattended runs must never wait for a player, whichever step failed.
    if (crashLogAsserts.load()) {
        const qz::lang::CrashLogAppender log;
        log.write(report.text());
        // The next entry starts on a line of its own, even after a report cut short.
        log.write("\n");
        return 0;
    }
    if (reachedDump) {
        report.append("\nPress CTRL+C to copy this message");
    }
    qz::platform::sys::Dialogs::current().show(report.text(), "Unhandled exception",
                                               qz::platform::sys::DialogIcon::Error);
    return 0;
}

std::uint32_t captureStackHash()
{
    void* frames[crash::maxStackFrames];
    const int count = crash::provider().captureStack(frames, 2, crash::maxStackFrames);
    return hashStack(frames, count);
}

void forceCrash()
{
    crash::provider().raiseFault();
}

bool getModuleOfAddress(const void* address, char* fileName, std::size_t fileNameSize, const void*& base)
{
    crash::ModuleInfo module;
    if (fileName == nullptr || fileNameSize == 0 || !crash::provider().findModule(address, module)
        || module.path == nullptr) {
        return false;
    }
    std::snprintf(fileName, fileNameSize, "%s", fileNameOf(module.path));
    base = module.base;
    return true;
}

} // namespace qz::sys
