#include "platform/sys/XdgUrlOpener.h"

#include "platform/sys/Processes.h"

#include <climits>
#include <cstdlib>

namespace qz::platform::sys {

namespace {

bool startOpener(const char* target)
{
    // The child is not waited for; dropping it reaps it in the background.
    return Processes::current().spawn({"xdg-open", target}, ChildOutput::Discard) != nullptr;
}

} // namespace

bool XdgUrlOpener::open(const char* url)
{
    return isWebAddress(url) && startOpener(url);
}

bool XdgUrlOpener::openDocument(const char* path)
{
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    // A full path starts with '/', so the opener never reads it as one of its options.
    char full[PATH_MAX];
    if (realpath(path, full) == nullptr) {
        return false;
    }
    return startOpener(full);
}

} // namespace qz::platform::sys
