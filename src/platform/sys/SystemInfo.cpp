#include "platform/sys/SystemInfo.h"

#include "platform/sys/PosixSystemInfo.h"
#include "platform/sys/ServiceSlot.h"

namespace qz::platform::sys {

namespace {

ServiceSlot<SystemInfo, PosixSystemInfo> slot;

} // namespace

SystemInfo& SystemInfo::current()
{
    return slot.get();
}

void SystemInfo::install(SystemInfo* backEnd)
{
    slot.install(backEnd);
}

} // namespace qz::platform::sys
