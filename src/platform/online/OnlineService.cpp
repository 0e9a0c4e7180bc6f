#include "platform/online/OnlineService.h"

#include "platform/online/AbsentOnlineService.h"
#include "platform/sys/ServiceSlot.h"

namespace qz::platform::online {

namespace {

qz::platform::sys::ServiceSlot<OnlineService, AbsentOnlineService> slot;

} // namespace

OnlineService& OnlineService::current()
{
    return slot.get();
}

void OnlineService::install(OnlineService* service)
{
    slot.install(service);
}

std::unique_ptr<OnlineService> createAbsentOnlineService()
{
    return std::make_unique<AbsentOnlineService>();
}

} // namespace qz::platform::online
