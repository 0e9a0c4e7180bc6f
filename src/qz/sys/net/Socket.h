#pragma once

#include "qz/sys/net/SocketAddress.h"

namespace qz::sys::net {

/// The common interface of the TCP and the UDP socket. Every socket the engine makes is
/// non-blocking; failures are reported by results (false, 0 bytes), never logged.
class Socket
{
public:
    /// Releases the handle.
    virtual ~Socket() = default;

    /// TCP: connects to address, waiting at most timeoutMs for the connection.
    /// UDP: makes the (unbound) socket; both arguments are ignored.
    virtual bool open(const SocketAddress& address, int timeoutMs) = 0;

    /// Makes the socket and binds it to every local address at port (0 picks a free
    /// one); TCP also starts listening with the given backlog.
    virtual bool listen(int port, int backlog) = 0;

    /// Closes the handle if there is one.
    virtual void close() = 0;

    /// Sends up to length bytes (one datagram for UDP); returns the bytes taken, 0 when
    /// the socket would block or on failure. A connected TCP socket ignores address.
    virtual int sendTo(const void* data, int length, const SocketAddress& address) = 0;

    /// Reads what is waiting, at most size bytes, and the sender's address when address
    /// is not null; returns the bytes read, 0 when nothing waits or on failure.
    virtual int receiveFrom(void* buffer, int size, SocketAddress* address) = 0;

    /// TCP: whether the connection is still up; UDP: always true.
    virtual bool isConnected() const = 0;

protected:
    Socket() = default;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
};

} // namespace qz::sys::net
