#include "platform/sys/Clipboard.h"

#include "platform/sys/SdlClipboard.h"
#include "platform/sys/ServiceSlot.h"

namespace qz::platform::sys {

namespace {

ServiceSlot<Clipboard, SdlClipboard> slot;

} // namespace

Clipboard& Clipboard::current()
{
    return slot.get();
}

void Clipboard::install(Clipboard* backEnd)
{
    slot.install(backEnd);
}

} // namespace qz::platform::sys
