#include "qz/sys/Platform.h"

#include <atomic>

namespace qz::sys {

namespace {

std::atomic<bool> steamActive{false};
std::atomic<bool> minidumpDisabled{false};
std::atomic<void (*)()> installFaultHandlers{nullptr};
std::atomic<void (*)()> installAbortHandler{nullptr};

} // namespace

void setCrashHandlerInstallers(const CrashHandlerInstallers& installers)
{
    installFaultHandlers.store(installers.installFaultHandlers);
    installAbortHandler.store(installers.installAbortHandler);
}

void setMinidumpDisabled(bool disabled)
{
    minidumpDisabled.store(disabled);
}

bool isMinidumpDisabled()
{
    return minidumpDisabled.load();
}

bool startPlatform()
{
    startSteam();
    if (!minidumpDisabled.load()) {
        if (void (*install)() = installFaultHandlers.load()) {
            install();
        }
    }
    if (void (*install)() = installAbortHandler.load()) {
        install();
    }
    // The system timer needs no finer resolution here: sleeps and clocks are already
    // precise to well under a millisecond.
    return true;
}

void stopPlatform()
{
    stopSteam();
}

bool startSteam()
{
    // The Steam client does not exist on this platform, so its start-up fails without a
    // message: the flag stays clear and the game runs without Steam features.
    steamActive.store(false);
    return true;
}

void stopSteam()
{
    // Only a started client would need shutting down; clearing the flag is all that is left.
    steamActive.store(false);
}

bool isSteamActive()
{
    return steamActive.load();
}

} // namespace qz::sys
