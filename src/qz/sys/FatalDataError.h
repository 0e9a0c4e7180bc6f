#pragma once

namespace qz::sys {

/// The exit code of a run ended by corrupted data.
constexpr int fatalDataErrorExitCode = 1;

/// Closes the game window, tells the player "Data in <name> is corrupted. Reinstall the
/// game." (caption "Fatal error", error icon), and once that is closed ends the process at
/// once with fatalDataErrorExitCode. Does not return.
[[noreturn]] void showFatalDataError(const char* name);

} // namespace qz::sys
