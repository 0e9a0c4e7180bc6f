#include "platform/sys/LocaleInfo.h"

#include "platform/sys/PosixLocaleInfo.h"
#include "platform/sys/ServiceSlot.h"

namespace qz::platform::sys {

namespace {

ServiceSlot<LocaleInfo, PosixLocaleInfo> slot;

} // namespace

LocaleInfo& LocaleInfo::current()
{
    return slot.get();
}

void LocaleInfo::install(LocaleInfo* backEnd)
{
    slot.install(backEnd);
}

} // namespace qz::platform::sys
