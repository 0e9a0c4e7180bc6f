#include "qz/sys/Platform.h"

#include "platform/online/OnlineService.h"
#include "platform/sys/Dialogs.h"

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
    namespace online = qz::platform::online;
    online::OnlineService& service = online::OnlineService::current();
    steamActive.store(false);
    if (!service.init()) {
        // No client: the game runs without Steam features, and says nothing about it.
        return true;
    }
    if (service.userLoggedOn() && service.userId() != 0) {
        // The client's warning messages need no hook: the service sends the game none.
        steamActive.store(true);
        return true;
    }
    qz::platform::sys::Dialogs::current().show("Steam user is not logged in. Steam features will be disabled.",
                                               "SteamAPI error", qz::platform::sys::DialogIcon::Error);
    service.shutdown();
    return true;
}

void stopSteam()
{
    if (steamActive.exchange(false)) {
        qz::platform::online::OnlineService::current().shutdown();
    }
}

bool isSteamActive()
{
    return steamActive.load();
}

} // namespace qz::sys
