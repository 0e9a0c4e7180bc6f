#pragma once

#include "platform/online/OnlineService.h"

namespace qz::platform::online {

/// The program's service while there is no online client: every Part takes its no-service
/// path.
class AbsentOnlineService : public OnlineService
{
public:
    bool running() override { return false; }
    ControllerPads* controllerPads() override { return nullptr; }
    TextEntry* textEntry() override { return nullptr; }
    void runCallbacks() override {}
};

} // namespace qz::platform::online
