#include "qz/sys/net/SocketHandles.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qz::sys::net::handles {

bool toSockaddr(const SocketAddress& address, sockaddr_in& out)
{
    const std::int32_t octets[4] = {address.a, address.b, address.c, address.d};
    std::uint32_t host = 0;
    for (std::int32_t octet : octets) {
        if (octet < 0 || octet > 255) {
            return false;
        }
        host = (host << 8) | static_cast<std::uint32_t>(octet);
    }
    if (address.port < 0 || address.port > 65535) {
        return false;
    }
    std::memset(&out, 0, sizeof(out));
    out.sin_family = AF_INET;
    out.sin_addr.s_addr = htonl(host);
    out.sin_port = htons(static_cast<std::uint16_t>(address.port));
    return true;
}

bool fromSockaddr(const sockaddr* address, socklen_t length, SocketAddress& out)
{
    out = SocketAddress{};
    if (address == nullptr || length < static_cast<socklen_t>(sizeof(sockaddr_in))
        || address->sa_family != AF_INET) {
        return false;
    }
    sockaddr_in in;
    std::memcpy(&in, address, sizeof(in));
    const std::uint32_t host = ntohl(in.sin_addr.s_addr);
    out.a = static_cast<std::int32_t>((host >> 24) & 0xFF);
    out.b = static_cast<std::int32_t>((host >> 16) & 0xFF);
    out.c = static_cast<std::int32_t>((host >> 8) & 0xFF);
    out.d = static_cast<std::int32_t>(host & 0xFF);
    out.port = ntohs(in.sin_port);
    return true;
}

bool anyAddress(int port, sockaddr_in& out)
{
    if (port < 0 || port > 65535) {
        return false;
    }
    std::memset(&out, 0, sizeof(out));
    out.sin_family = AF_INET;
    out.sin_addr.s_addr = htonl(INADDR_ANY);
    out.sin_port = htons(static_cast<std::uint16_t>(port));
    return true;
}

bool setNonBlocking(int handle)
{
    const int flags = ::fcntl(handle, F_GETFL, 0);
    return flags != -1 && ::fcntl(handle, F_SETFL, flags | O_NONBLOCK) != -1;
}

void closeHandle(int& handle)
{
    if (handle != -1) {
        ::close(handle);
        handle = -1;
    }
}

bool isWouldBlock(int error)
{
    // An interrupted call lost nothing either: it counts as "nothing happened yet".
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace qz::sys::net::handles
