#include "platform/sys/OptionalLibraries.h"

#include "platform/sys/ServiceSlot.h"

namespace qz::platform::sys {

namespace {

ServiceSlot<OptionalLibraries, AbsentOptionalLibraries> slot;

} // namespace

OptionalLibraries& OptionalLibraries::current()
{
    return slot.get();
}

void OptionalLibraries::install(OptionalLibraries* backEnd)
{
    slot.install(backEnd);
}

} // namespace qz::platform::sys
