#pragma once

#include "platform/online/OnlineService.h"

namespace qz::platform::online {

/// The program's service while there is no online client: every Part takes its no-service
/// path.
class AbsentOnlineService : public OnlineService
{
public:
    bool init() override { return false; }
    void shutdown() override {}
    bool userLoggedOn() override { return false; }
    std::uint64_t userId() override { return 0; }
    Overlay* overlay() override { return nullptr; }
    bool clientWindowOpen() override { return false; }
    bool running() override { return false; }
    ControllerPads* controllerPads() override { return nullptr; }
    TextEntry* textEntry() override { return nullptr; }
    void runCallbacks() override {}
};

} // namespace qz::platform::online
