#pragma once

#include "qz/container/Vector.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>

namespace qz::sys {

/// The game program's file name, as the process list shows it.
constexpr const char* gameExecutableName = "Velan1";

/// Program arguments, one entry per argument, handed over exactly as they are.
using ProgramArguments = qz::container::Vector<qz::string::TemporaryHeapString>;

/// True when the process's program file has the given base name (without regard to case).
bool isSameExecutable(int processId, const char* executableName);

/// The number of running processes of the given program (the game's by default).
int countProcessesNamed(const char* executableName = gameExecutableName);

/// 1 + the number of other processes of this program that started earlier: 1 for the
/// first running copy, 2 for a second one. 0 when the process list cannot be read.
int getInstanceNumber();

/// When the process started, in 100-nanosecond units since 1601; 0 when unknown.
std::uint64_t getProcessCreationTime(int processId);

/// Opens a web address in the browser or an existing file with its desktop program;
/// true when the opener started.
bool openWithShell(const char* pathOrAddress);

/// Starts program with these arguments, without waiting and with its output thrown away;
/// true when it started.
bool startProgram(const char* program, const ProgramArguments& arguments);

/// Runs program with these arguments, waits for it, and answers whether it exited with
/// code 0. The program is started directly, never through a command interpreter, so no
/// argument can run anything else; its output is not kept.
bool runCommand(const char* program, const ProgramArguments& arguments);

/// Opens a web address: in the Steam overlay's browser when Steam is active and its
/// overlay exists and is enabled, otherwise in the user's browser. Anything but an http or
/// https address is refused on both ways.
void openUrl(const char* address);

/// True when the Steam client's main window is open on the desktop; never without a Steam
/// client.
bool isSteamWindowOpen();

} // namespace qz::sys
