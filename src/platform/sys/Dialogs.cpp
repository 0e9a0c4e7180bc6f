#include "platform/sys/Dialogs.h"

#include "platform/sys/SdlDialogs.h"
#include "platform/sys/ServiceSlot.h"

namespace qz::platform::sys {

namespace {

ServiceSlot<Dialogs, SdlDialogs> slot;

} // namespace

std::unique_ptr<StatusWindow> Dialogs::openStatusWindow(int)
{
    return nullptr;
}

Dialogs& Dialogs::current()
{
    return slot.get();
}

void Dialogs::install(Dialogs* backEnd)
{
    slot.install(backEnd);
}

} // namespace qz::platform::sys
