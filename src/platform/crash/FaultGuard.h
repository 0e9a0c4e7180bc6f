#pragma once

#include "platform/crash/FaultRecord.h"

namespace qz::platform::crash {

/// Catches the processor faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL) and the abort signal
/// for crash handling. The fault handler runs on an alternate stack (the installing
/// thread's, and the one each engine thread makes for itself with
/// AlternateSignalStack), so a stack overflow is still reported.
///
/// On a fault the handler records the fault (code, address, the faulting thread's
/// stack) in a static record, wakes the report thread through a pipe and waits until
/// the report is done, at most the report time limit while an exit code is set. Only
/// the first fault of the process is reported: a later one on another thread waits for
/// that report the same way, one during the report goes straight on. Then the process
/// ends with the exit code set, or the fault goes on to the handler that was installed
/// before (by default the signal's own action ends the process). An abort, once the
/// fault handlers are installed and an exit code is set, also ends with that code.
class FaultGuard
{
public:
    /// Starts the report thread and installs the fault handlers; onFault runs on the
    /// report thread with the record. Once per process: later calls change nothing and
    /// answer whether the guard is installed. False when the thread, the pipes or the
    /// handlers cannot be set up (nothing is then installed).
    static bool install(FaultCallback onFault);

    /// Installs the abort-signal handler: onAbort runs on the aborting thread, then the
    /// signal goes on to the handler installed before (by default the process ends).
    static bool installAbortHandler(AbortCallback onAbort);

    /// The exit code the process ends with after a fault (the crash report's unattended
    /// mode); negative lets the fault take its course.
    static void setExitCode(int code);

    /// How long a faulting thread waits for the report while an exit code is set (5 s
    /// unless changed); then the process ends with the exit code, report done or not.
    static void setReportTimeLimit(int milliseconds);

    static bool isInstalled();
};

/// Raises a fault that takes the crash path: an access violation (SIGSEGV).
void raiseFault();

} // namespace qz::platform::crash
