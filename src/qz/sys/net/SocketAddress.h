#pragma once

#include <cstdint>

namespace qz::sys::net {

/// An IPv4 address and port as the sockets and connections pass it around: the octets
/// of a.b.c.d (each 0 to 255, most significant first), the port in host byte order and
/// one word the sockets leave 0. Copied by value; six 32-bit words in this order.
struct SocketAddress
{
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;
    std::int32_t port = 0;
    std::int32_t spare = 0;
};

} // namespace qz::sys::net
