#pragma once

#include <string>

namespace qz::sys::net::test {

/// Outcome of running a check in a loopback-only network namespace.
struct IsolatedRun
{
    /// Empty when the check ran; otherwise why it could not run here.
    std::string skipReason;
    /// The check's result: 0 when it held.
    int exitCode = 0;
};

/// Runs check in a forked child inside a fresh network namespace that holds only the
/// loopback interface, brought up with multicast routed to it, so nothing the check
/// sends can leave the machine. The child is killed when it runs longer than
/// timeoutMs (exit code -1). The check reports failures on stderr and by its result.
IsolatedRun runInLoopbackNamespace(int (*check)(), int timeoutMs);

/// Waits at most timeoutMs for handle to become readable.
bool waitReadable(int handle, int timeoutMs);

} // namespace qz::sys::net::test
