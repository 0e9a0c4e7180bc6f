#pragma once

#include "qz/sys/net/Socket.h"

namespace qz::sys::net {

/// A non-blocking TCP stream: an outgoing connection (open), a listening socket (listen)
/// or a connection taken from one (accept). The connected flag goes down when a send
/// fails for a reason other than "would block" or a receive sees the peer close or fail;
/// callers poll isConnected to notice a dropped connection.
class TCPSocket : public Socket
{
public:
    TCPSocket() = default;
    ~TCPSocket() override;

    /// Connects with Nagle's algorithm off; waits at most timeoutMs (negative counts as
    /// 0) for the connection to complete. On failure the socket is left without a handle.
    bool open(const SocketAddress& address, int timeoutMs) override;
    /// Listens on every local address at port (0 picks a free port) with Nagle's
    /// algorithm off.
    bool listen(int port, int backlog) override;
    void close() override;
    int sendTo(const void* data, int length, const SocketAddress& address) override;
    int receiveFrom(void* buffer, int size, SocketAddress* address) override;
    bool isConnected() const override { return m_connected; }

    /// On a listening socket: takes one pending connection into socket (closing any
    /// handle it had) as connected and non-blocking, and reports the peer's address.
    /// False when none is pending.
    bool accept(TCPSocket& socket, SocketAddress& address);

    /// The OS handle, -1 when none; for options this class does not wrap.
    int getHandle() const { return m_handle; }

private:
    int m_handle = -1;
    bool m_connected = false;
};

} // namespace qz::sys::net
