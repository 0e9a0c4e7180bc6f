#pragma once

#include <cstdint>
#include <memory>

namespace qz::platform::online {

class ControllerPads;
class Overlay;
class TextEntry;

/// The online service (so far: what platform start-up, the web-page opener and the
/// controller and text-entry devices need).
class OnlineService
{
public:
    virtual ~OnlineService() = default;

    /// Connects to the service's client; false when there is none. Serves platform start-up.
    virtual bool init() = 0;
    /// Ends what init started. Serves platform start-up and shut-down.
    virtual void shutdown() = 0;
    /// A user is logged on to the client. Serves platform start-up.
    virtual bool userLoggedOn() = 0;
    /// The logged-on user's id; 0 when there is no user or the id is not valid. Serves
    /// platform start-up.
    virtual std::uint64_t userId() = 0;
    /// The in-game overlay, or null when the service has none. Serves the web-page opener.
    virtual Overlay* overlay() = 0;
    /// The client's main window is open on the desktop. Serves the system helpers' query
    /// of it.
    virtual bool clientWindowOpen() = 0;

    /// The service's client runs.
    virtual bool running() = 0;
    /// The controller interface, or null when the service has none.
    virtual ControllerPads* controllerPads() = 0;
    /// The text entry, or null when the service has none.
    virtual TextEntry* textEntry() = 0;
    /// Delivers the waiting notices on the calling thread.
    virtual void runCallbacks() = 0;

    /// The service in use: the installed one, else the Absent one.
    static OnlineService& current();
    /// Installs a service (null: back to the Absent one); not owned.
    static void install(OnlineService* service);
};

/// No service: no client to connect to, no user, no overlay, no controllers, no text entry.
std::unique_ptr<OnlineService> createAbsentOnlineService();
/// A service that tests script (ScriptedOnlineService).
std::unique_ptr<OnlineService> createScriptedOnlineService();

} // namespace qz::platform::online
