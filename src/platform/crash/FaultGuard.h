#pragma once

#include "platform/crash/FaultRecord.h"

namespace qz::platform::crash {

/// Catches the processor faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL) and the abort signal
/// for crash handling. The fault handler runs on an alternate stack, so a stack
/// overflow of the installing thread is still reported.
///
/// On a fault the handler records the fault (code, address, the faulting thread's
/// stack) in a static record, wakes the report thread through a pipe and waits until
/// the report is done; only the first fault of the process is reported, later ones (a
/// fault during the report, or on another thread) pass straight through. Then the
/// process ends with the exit code set, or the fault goes on to the handler that was
/// installed before (by default the signal's own action ends the process).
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

    static bool isInstalled();
};

/// Raises a fault that takes the crash path: an access violation (SIGSEGV).
void raiseFault();

} // namespace qz::platform::crash
