#include "qz/sys/SystemQueries.h"

#include "platform/sys/SystemInfo.h"
#include "platform/sys/UserFolders.h"

#include <climits>
#include <cstring>
#include <string>

namespace qz::sys {

namespace {

// The count the scheduler plans for when the system gives none.
constexpr unsigned fallbackProcessorCount = 2;

} // namespace

unsigned getLogicalProcessorCount()
{
    const unsigned count = platform::sys::SystemInfo::current().logicalProcessorCount();
    return count != 0 ? count : fallbackProcessorCount;
}

int getWindowsVersion()
{
    static const int version = platform::sys::SystemInfo::current().osVersion();
    return version;
}

const char* getPlatformName()
{
    return "pc";
}

const char* getPlatformNameUpper()
{
    return "PC";
}

const char* getOSName()
{
    return "windows";
}

const char* getOSNameUpper()
{
    return "WINDOWS";
}

int getPlatformNumber()
{
    return 0;
}

const char* getExecutablePath()
{
    static char path[PATH_MAX];
    const std::string full = platform::sys::UserFolders::current().programPath();
    if (full.size() >= sizeof(path)) {
        path[0] = '\0';
    } else {
        std::memcpy(path, full.c_str(), full.size() + 1);
    }
    return path;
}

} // namespace qz::sys
