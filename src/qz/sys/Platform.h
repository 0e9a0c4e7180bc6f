#pragma once

namespace qz::sys {

/// Crash handling's installers, run by startPlatform. Crash handling registers them;
/// either may be null (nothing to install).
struct CrashHandlerInstallers
{
    /// The fault handlers (skipped under "disableMinidump").
    void (*installFaultHandlers)() = nullptr;
    /// The abort-signal handler (always installed).
    void (*installAbortHandler)() = nullptr;
};

void setCrashHandlerInstallers(const CrashHandlerInstallers& installers);

/// The "disableMinidump" flag: the entry point sets it when the option is given.
void setMinidumpDisabled(bool disabled);
bool isMinidumpDisabled();

/// Platform start-up, called by the entry point: starts the Steam client, installs the
/// fault handlers (unless minidumps are disabled) and the abort-signal handler. True on
/// every path.
bool startPlatform();
/// Platform shut-down: shuts the Steam client down when it was active.
void stopPlatform();

/// Starts the Steam client (the online service) and sets the Steam active flag when a
/// valid user is logged on. A client without one is told to the player in a "SteamAPI
/// error" box and shut down again. True on every path: the game runs without Steam
/// features when the client is absent.
bool startSteam();
/// Shuts the Steam client down when the active flag is set, and clears the flag.
void stopSteam();
/// The Steam active flag: the client started and a valid user is logged on.
bool isSteamActive();

} // namespace qz::sys
