#include "platform/sys/UrlOpener.h"

#include "platform/sys/ServiceSlot.h"
#include "platform/sys/XdgUrlOpener.h"

#include <cstring>
#include <strings.h>

namespace qz::platform::sys {

namespace {

ServiceSlot<UrlOpener, XdgUrlOpener> slot;

} // namespace

bool UrlOpener::isWebAddress(const char* url)
{
    if (url == nullptr) {
        return false;
    }
    std::size_t prefix = 0;
    if (strncasecmp(url, "http://", 7) == 0) {
        prefix = 7;
    } else if (strncasecmp(url, "https://", 8) == 0) {
        prefix = 8;
    } else {
        return false;
    }
    if (url[prefix] == '\0') {
        return false;
    }
    for (const char* c = url; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

UrlOpener& UrlOpener::current()
{
    return slot.get();
}

void UrlOpener::install(UrlOpener* backEnd)
{
    slot.install(backEnd);
}

} // namespace qz::platform::sys
