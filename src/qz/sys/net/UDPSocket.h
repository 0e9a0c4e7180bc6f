#pragma once

#include "qz/sys/net/Socket.h"

namespace qz::sys::net {

/// A non-blocking IPv4 datagram socket with 32768-byte send and receive buffers.
class UDPSocket : public Socket
{
public:
    UDPSocket() = default;
    ~UDPSocket() override;

    /// Makes the socket without binding it (closing any handle it had).
    virtual bool create();

    /// Ignores both arguments and makes an unbound socket (create).
    bool open(const SocketAddress& address, int timeoutMs) override;
    /// Makes the socket and binds it to every local address at port; the backlog is
    /// not used.
    bool listen(int port, int backlog) override;
    void close() override;
    int sendTo(const void* data, int length, const SocketAddress& address) override;
    /// Reads one datagram. A datagram larger than size is dropped and reads as 0.
    int receiveFrom(void* buffer, int size, SocketAddress* address) override;
    bool isConnected() const override { return true; }

    /// Binds to exactly that address and port, making the socket first if it has no
    /// handle yet.
    bool bindTo(const SocketAddress& address);
    /// The address and port the socket is bound to; all zero on failure.
    SocketAddress getLocalAddress() const;
    /// Joins the multicast group on any local interface.
    bool joinMulticastGroup(const SocketAddress& group);

    /// The OS handle, -1 when none; for options this class does not wrap.
    int getHandle() const { return m_handle; }

private:
    int m_handle = -1;
};

} // namespace qz::sys::net
