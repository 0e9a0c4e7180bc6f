#include "platform/sys/PosixSystemInfo.h"

#include <unistd.h>

namespace qz::platform::sys {

unsigned PosixSystemInfo::logicalProcessorCount() const
{
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 0u;
}

} // namespace qz::platform::sys
