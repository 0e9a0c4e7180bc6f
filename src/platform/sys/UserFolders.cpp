#include "platform/sys/UserFolders.h"

#include "platform/sys/PosixUserFolders.h"
#include "platform/sys/ServiceSlot.h"

namespace qz::platform::sys {

namespace {

ServiceSlot<UserFolders, PosixUserFolders> slot;

} // namespace

UserFolders& UserFolders::current()
{
    return slot.get();
}

void UserFolders::install(UserFolders* backEnd)
{
    slot.install(backEnd);
}

} // namespace qz::platform::sys
