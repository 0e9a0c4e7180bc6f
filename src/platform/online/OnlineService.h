#pragma once

#include <memory>

namespace qz::platform::online {

class ControllerPads;
class TextEntry;

/// The online service (so far: what the controller and text-entry devices need).
class OnlineService
{
public:
    virtual ~OnlineService() = default;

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

/// No service: not running, no controllers, no text entry.
std::unique_ptr<OnlineService> createAbsentOnlineService();
/// A service that tests script (ScriptedOnlineService).
std::unique_ptr<OnlineService> createScriptedOnlineService();

} // namespace qz::platform::online
