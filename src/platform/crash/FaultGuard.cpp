#include "platform/crash/FaultGuard.h"

#include "platform/crash/AlternateSignalStack.h"
#include "platform/crash/CallStack.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <ucontext.h>
#include <unistd.h>

namespace qz::platform::crash {

namespace {

constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// A fault this close to the stack pointer hit the end of the stack.
constexpr std::uintptr_t stackOverflowReach = 64 * 1024;

// Room for the handler's own frames above the faulting stack.
constexpr int handlerFrames = 16;

// Large enough for the handler's stack capture and for the abort report, which formats
// its stack trace inside the handler.
constexpr std::size_t alternateStackSize = 256 * 1024;
alignas(16) char alternateStack[alternateStackSize];

std::mutex installLock;
std::atomic<bool> installed{false};
std::atomic<bool> abortInstalled{false};
FaultCallback faultCallback = nullptr;
AbortCallback abortCallback = nullptr;
struct sigaction previousActions[NSIG];
struct sigaction previousAbortAction;

// The handler wakes the report thread through wakePipe and waits for reportDone.
int wakePipe[2] = {-1, -1};
std::atomic<bool> reportDone{false};
pthread_t reporterThread{};
std::atomic<bool> reporterStarted{false};
// How long a faulting thread waits for the report before ending the process, while an
// exit code is set; without one (a player reads the report) it waits for the report.
std::atomic<int> reportTimeLimitMs{5000};
constexpr long waitStepNanoseconds = 1000 * 1000;
// A child forked after installation has no report thread: it must not wait for one.
pid_t installedProcess = 0;

// Only the first fault is reported; set by the handler, never cleared.
std::atomic<bool> onceFlag{false};
std::atomic<bool> abortOnceFlag{false};
std::atomic<int> exitCodeAfterFault{-1};

// Written by the one handler that wins the once flag, read by the report thread after
// the wake-up byte.
FaultRecord record;

bool writeByte(int fd)
{
    const char byte = 1;
    for (;;) {
        const ssize_t written = write(fd, &byte, 1);
        if (written == 1) {
            return true;
        }
        if (written < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool readByte(int fd)
{
    char byte = 0;
    for (;;) {
        const ssize_t got = read(fd, &byte, 1);
        if (got == 1) {
            return true;
        }
        if (got == 0 || errno != EINTR) {
            return false;
        }
    }
}

long long monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / (1000 * 1000);
}

bool onReporterThread()
{
    return reporterStarted.load() && pthread_equal(pthread_self(), reporterThread) != 0;
}

/// Waits until the report is done; with an exit code set, at most the time limit: a
/// report stuck on something the fault left behind must not keep the process alive.
void waitForReport()
{
    const int limit = exitCodeAfterFault.load() >= 0 ? reportTimeLimitMs.load() : -1;
    const long long start = monotonicMilliseconds();
    while (!reportDone.load()) {
        if (limit >= 0 && monotonicMilliseconds() - start >= limit) {
            return;
        }
        const timespec pause{0, waitStepNanoseconds};
        nanosleep(&pause, nullptr);
    }
}

void closePipe(int (&ends)[2])
{
    for (int& end : ends) {
        if (end >= 0) {
            close(end);
            end = -1;
        }
    }
}

std::uint32_t codeOf(int signalNumber, const siginfo_t* info, std::uintptr_t stackPointer)
{
    switch (signalNumber) {
    case SIGFPE:
        return codeIntegerDivideByZero;
    case SIGILL:
        return codeIllegalInstruction;
    case SIGSEGV: {
        if (info != nullptr && info->si_code > 0 && stackPointer != 0) {
            const auto data = reinterpret_cast<std::uintptr_t>(info->si_addr);
            const std::uintptr_t distance = data > stackPointer ? data - stackPointer : stackPointer - data;
            if (distance <= stackOverflowReach) {
                return codeStackOverflow;
            }
        }
        return codeAccessViolation;
    }
    default:
        return codeAccessViolation;
    }
}

void fillRecord(int signalNumber, const siginfo_t* info, void* context)
{
    std::uintptr_t instruction = 0;
    std::uintptr_t stackPointer = 0;
#if defined(__x86_64__)
    if (context != nullptr) {
        const auto* user = static_cast<const ucontext_t*>(context);
        instruction = static_cast<std::uintptr_t>(user->uc_mcontext.gregs[REG_RIP]);
        stackPointer = static_cast<std::uintptr_t>(user->uc_mcontext.gregs[REG_RSP]);
    }
#else
    (void)context;
#endif
    const bool fromInstruction = info != nullptr && info->si_code > 0;
    record.code = codeOf(signalNumber, info, stackPointer);
    record.signalNumber = signalNumber;
    record.signalCode = info != nullptr ? info->si_code : 0;
    record.address = reinterpret_cast<const void*>(instruction);
    record.dataAddress = fromInstruction && signalNumber != SIGFPE && signalNumber != SIGILL ? info->si_addr : nullptr;

    // The stack as seen from the handler: this handler, the kernel's signal frame, then
    // the faulting code. The record starts at the faulting instruction.
    void* frames[maxStackFrames + handlerFrames];
    const int count = backtrace(frames, maxStackFrames + handlerFrames);
    int first = count;
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<std::uintptr_t>(frames[i]) == instruction) {
            first = i;
            break;
        }
    }
    if (first == count) {
        // No faulting instruction among the frames: keep all but this function's.
        first = count > 0 ? 1 : 0;
    }
    record.stackCount = 0;
    for (int i = first; i < count && record.stackCount < maxStackFrames; ++i) {
        record.stack[record.stackCount++] = frames[i];
    }
}

/// Hands the fault on: to the handler installed before ours, or to the signal's own
/// action. A fault raised by an instruction comes back when the instruction runs again;
/// a sent signal is sent again.
void passOn(int signalNumber, const siginfo_t* info, const struct sigaction& previous)
{
    sigaction(signalNumber, &previous, nullptr);
    if (info == nullptr || info->si_code <= 0) {
        raise(signalNumber);
    }
}

void onFaultSignal(int signalNumber, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    // A later fault is not reported again. One on another thread waits for the report
    // under way, so as not to cut it short; one inside the report goes straight on.
    if (getpid() == installedProcess) {
        if (!onceFlag.exchange(true)) {
            fillRecord(signalNumber, info, context);
            if (writeByte(wakePipe[1])) {
                waitForReport();
            }
        } else if (!onReporterThread()) {
            waitForReport();
        }
    }
    const int exitCode = exitCodeAfterFault.load();
    if (exitCode >= 0) {
        _exit(exitCode);
    }
    passOn(signalNumber, info, previousActions[signalNumber]);
    errno = savedErrno;
}

void onAbortSignal(int signalNumber, siginfo_t*, void*)
{
    const int savedErrno = errno;
    // The abort report may itself abort: that one only ends the process.
    if (!abortOnceFlag.exchange(true) && abortCallback != nullptr) {
        if (onceFlag.load() && getpid() == installedProcess && !onReporterThread()) {
            waitForReport();
        }
        abortCallback();
    }
    // Unattended, an abort ends the process as a fault does.
    const int exitCode = exitCodeAfterFault.load();
    if (exitCode >= 0 && installed.load()) {
        _exit(exitCode);
    }
    sigaction(signalNumber, &previousAbortAction, nullptr);
    // abort() raises the signal again itself, a sent signal needs it: either way the
    // pending signal ends the process once the handler returns.
    raise(signalNumber);
    errno = savedErrno;
}

void* runReporter(void*)
{
    // A fault of the report itself, a stack overflow included, must reach its handler.
    const AlternateSignalStack signalStack;
    for (;;) {
        if (!readByte(wakePipe[0])) {
            return nullptr;
        }
        if (faultCallback != nullptr) {
            faultCallback(record);
        }
        reportDone.store(true);
    }
}

/// A run-time library may refuse to give up its own handler while answering success.
bool isOurs(int signalNumber, void (*handler)(int, siginfo_t*, void*))
{
    struct sigaction current{};
    return sigaction(signalNumber, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) != 0
           && current.sa_sigaction == handler;
}

bool setAlternateStack()
{
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = alternateStackSize;
    stack.ss_flags = 0;
    return sigaltstack(&stack, nullptr) == 0;
}

} // namespace

bool FaultGuard::install(FaultCallback onFault)
{
    std::lock_guard<std::mutex> guard(installLock);
    if (installed.load()) {
        return true;
    }
    if (pipe2(wakePipe, O_CLOEXEC) != 0) {
        return false;
    }
    // The first stack capture loads the unwinder, which must not happen inside the handler.
    void* frames[4];
    captureStack(frames, 0, 4);
    faultCallback = onFault;
    installedProcess = getpid();

    // Without an alternate stack a stack overflow cannot be reported, but the other
    // faults still can.
    setAlternateStack();

    // The handlers go in before the report thread starts: a fault in between waits in
    // the pipe until the thread reads it.
    struct sigaction action{};
    action.sa_sigaction = &onFaultSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    constexpr int signalCount = static_cast<int>(sizeof(faultSignals) / sizeof(faultSignals[0]));
    int done = 0;
    for (; done < signalCount; ++done) {
        const int signalNumber = faultSignals[done];
        if (sigaction(signalNumber, &action, &previousActions[signalNumber]) != 0
            || !isOurs(signalNumber, &onFaultSignal)) {
            break;
        }
    }

    int started = -1;
    if (done == signalCount) {
        pthread_t reporter;
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        started = pthread_create(&reporter, &attributes, &runReporter, nullptr);
        pthread_attr_destroy(&attributes);
        if (started == 0) {
            reporterThread = reporter;
            reporterStarted.store(true);
            pthread_setname_np(reporter, "crashReporter");
        }
    }
    if (started != 0) {
        for (int i = 0; i <= done && i < signalCount; ++i) {
            sigaction(faultSignals[i], &previousActions[faultSignals[i]], nullptr);
        }
        closePipe(wakePipe);
        faultCallback = nullptr;
        return false;
    }
    installed.store(true);
    return true;
}

bool FaultGuard::installAbortHandler(AbortCallback onAbort)
{
    std::lock_guard<std::mutex> guard(installLock);
    if (abortInstalled.load()) {
        return true;
    }
    // As for the fault handler: the unwinder is loaded now, not inside the handler,
    // where loading it would allocate (perhaps under the heap lock the abort came from).
    void* frames[4];
    captureStack(frames, 0, 4);
    abortCallback = onAbort;
    struct sigaction action{};
    action.sa_sigaction = &onAbortSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGABRT, &action, &previousAbortAction) != 0 || !isOurs(SIGABRT, &onAbortSignal)) {
        abortCallback = nullptr;
        return false;
    }
    abortInstalled.store(true);
    return true;
}

void FaultGuard::setExitCode(int code)
{
    exitCodeAfterFault.store(code);
}

void FaultGuard::setReportTimeLimit(int milliseconds)
{
    reportTimeLimitMs.store(milliseconds);
}

bool FaultGuard::isInstalled()
{
    return installed.load();
}

void raiseFault()
{
    raise(SIGSEGV);
}

} // namespace qz::platform::crash
