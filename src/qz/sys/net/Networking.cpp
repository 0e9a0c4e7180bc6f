#include "qz/sys/net/Networking.h"

#include "qz/string/TemporaryHeapString.h"
#include "qz/sys/net/SocketHandles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <unistd.h>

namespace qz::sys::net {

namespace {

std::atomic<bool> g_networkingStarted{false};

char g_localAddressText[64] = "";
char g_hostName[256] = "";

/// Asks the resolver for the IPv4 addresses of host, one entry per address. The stream
/// socket type keeps the resolver from listing every address once per socket type.
addrinfo* lookUpIPv4(const char* host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &results) != 0) {
        return nullptr;
    }
    return results;
}

/// The address record of one resolver result; false when it is not an IPv4 address.
bool toAddress(const addrinfo& entry, SocketAddress& out)
{
    return entry.ai_family == AF_INET
           && handles::fromSockaddr(entry.ai_addr, entry.ai_addrlen, out);
}

/// Reads a port the way "%i" reads a number (decimal, octal after 0, hexadecimal after
/// 0x; leading blanks skipped, trailing characters ignored). Text without a number
/// leaves port as it is; a number that is no port (outside 0 to 65535) fails.
bool readPort(const char* text, std::int32_t& port)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (end == text) {
        return true;
    }
    if (errno == ERANGE || value < 0 || value > 65535) {
        return false;
    }
    port = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

bool startNetworking()
{
    g_networkingStarted.store(true);
    return true;
}

void stopNetworking()
{
    g_networkingStarted.store(false);
}

const char* getLocalAddressText()
{
    char name[256];
    if (::gethostname(name, sizeof(name)) != 0) {
        return g_localAddressText;
    }
    name[sizeof(name) - 1] = '\0';
    addrinfo* results = lookUpIPv4(name);
    for (const addrinfo* entry = results; entry != nullptr; entry = entry->ai_next) {
        SocketAddress address;
        if (toAddress(*entry, address) && address.a != 127) {
            std::snprintf(g_localAddressText, sizeof(g_localAddressText), "%d.%d.%d.%d",
                          address.a, address.b, address.c, address.d);
            break;
        }
    }
    if (results != nullptr) {
        ::freeaddrinfo(results);
    }
    return g_localAddressText;
}

const char* getHostName()
{
    if (::gethostname(g_hostName, sizeof(g_hostName)) != 0) {
        g_hostName[0] = '\0';
    }
    // A name cut to the buffer need not be terminated.
    g_hostName[sizeof(g_hostName) - 1] = '\0';
    return g_hostName;
}

bool resolveAddress(const char* text, qz::container::Vector<SocketAddress>& addresses)
{
    if (text == nullptr) {
        return false;
    }
    const char* colon = std::strrchr(text, ':');
    const std::size_t hostLength = colon != nullptr ? static_cast<std::size_t>(colon - text)
                                                    : std::strlen(text);
    if (hostLength > UINT32_MAX) {
        return false;
    }
    const qz::string::TemporaryHeapString host(text, static_cast<std::uint32_t>(hostLength));
    std::int32_t port = 0;
    // A port that would be cut to 16 bits names another port: refuse it.
    if (colon != nullptr && !readPort(colon + 1, port)) {
        return false;
    }
    addrinfo* results = lookUpIPv4(host.getChars());
    bool appended = false;
    for (const addrinfo* entry = results; entry != nullptr; entry = entry->ai_next) {
        SocketAddress address;
        if (toAddress(*entry, address)) {
            address.port = port;
            appended = addresses.pushBack(address) || appended;
        }
    }
    if (results != nullptr) {
        ::freeaddrinfo(results);
    }
    return appended;
}

bool resolveRandomAddress(const char* text, SocketAddress& address)
{
    qz::container::Vector<SocketAddress> addresses;
    if (!resolveAddress(text, addresses) || addresses.size() == 0) {
        return false;
    }
    address = addresses[static_cast<std::uint32_t>(std::rand()) % addresses.size()];
    return true;
}

} // namespace qz::sys::net
