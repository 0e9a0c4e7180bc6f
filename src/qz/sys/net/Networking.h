#pragma once

#include "qz/container/Vector.h"
#include "qz/sys/net/SocketAddress.h"

namespace qz::sys::net {

/// Prepares the process for networking; true once it is ready. Further calls report
/// true at once. Sockets need no start-up on this platform, so this always succeeds.
bool startNetworking();

/// Undoes a successful startNetworking.
void stopNetworking();

/// The first IPv4 address of the machine's own host name that does not start with 127,
/// as "a.b.c.d". The text lives in one static buffer of 64 characters that is left as it
/// was (empty at first) when there is no such address.
const char* getLocalAddressText();

/// The machine's host name, in one static buffer of 256 characters; empty on failure.
const char* getHostName();

/// Resolves "host" or "host:port" into IPv4 addresses appended to addresses. The port
/// is read like "%i" (decimal, octal after a leading 0, hexadecimal after "0x"); without
/// one it is 0. False when the host does not resolve to any IPv4 address or the port is
/// outside 0 to 65535.
bool resolveAddress(const char* text, qz::container::Vector<SocketAddress>& addresses);

/// Resolves text as resolveAddress and picks one of the addresses at random.
bool resolveRandomAddress(const char* text, SocketAddress& address);

} // namespace qz::sys::net
