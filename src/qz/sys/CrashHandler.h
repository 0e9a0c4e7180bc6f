#pragma once

#include <cstddef>
#include <cstdint>

namespace qz::platform::crash {
struct FaultRecord;
}

namespace qz::sys {

/// Exit code of the process after a fatal fault in unattended ("logAsserts") mode.
constexpr int crashExitCode = 236;

/// Set by the entry point for the "logAsserts" option: the crash report then goes to the
/// assertion log instead of the screen, and the process ends with crashExitCode.
void setCrashLogAsserts(bool on);
bool isCrashLogAsserts();

/// Installs the fault handlers and starts their report thread. Registered with platform
/// start-up (qz/sys/Platform.h), which skips it under "disableMinidump". False when they
/// could not be installed.
bool installFaultHandlers();

/// Installs the abort-signal handler, which appends "Abort triggered" and the aborting
/// thread's stack trace to the assertion log. Registered with platform start-up, which
/// runs it in every case.
bool installAbortHandler();

/// Builds the crash report of a fault (code, address and module, the modules on the
/// faulting stack, the dump or why there is none) and shows it, or appends it to the
/// assertion log in unattended mode. Runs on the report thread; returns 0.
int handleUnhandledException(const qz::platform::crash::FaultRecord& record);

/// 32-bit hash of the caller's stack (at most 50 return addresses); 0 when no stack
/// can be captured.
std::uint32_t captureStackHash();

/// Raises an access violation that takes the crash path.
void forceCrash();

/// The file name (with extension) of the module holding address, and its base; false
/// when the address lies in no module. fileName stays zero-terminated within its size.
bool getModuleOfAddress(const void* address, char* fileName, std::size_t fileNameSize, const void*& base);

} // namespace qz::sys
