#pragma once

// POSIX helpers shared by the socket classes; included only by their .cpp files.

#include "qz/sys/net/SocketAddress.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace qz::sys::net::handles {

/// Fills out from address; false when an octet or the port is out of range, so that a
/// bad record is refused instead of silently truncated to another address.
bool toSockaddr(const SocketAddress& address, sockaddr_in& out);

/// The address record of a socket address of length bytes; false, with out all zero,
/// for anything that is not a complete IPv4 address.
bool fromSockaddr(const sockaddr* address, socklen_t length, SocketAddress& out);

/// Fills out with the wildcard address and port; false when port is out of range.
bool anyAddress(int port, sockaddr_in& out);

bool setNonBlocking(int handle);

/// Closes handle when it is not -1 and sets it to -1.
void closeHandle(int& handle);

/// Whether errno after a send or receive means "try again later" rather than a failure.
bool isWouldBlock(int error);

} // namespace qz::sys::net::handles
