#include "qz/sys/net/TCPSocket.h"

#include "qz/sys/net/NetworkTrafficCounters.h"
#include "qz/sys/net/SocketHandles.h"

#include <cerrno>
#include <chrono>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace qz::sys::net {

namespace {

void setNoDelay(int handle)
{
    // Small game packets must leave at once; a failure only costs latency.
    const int on = 1;
    ::setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

/// Waits until a connect in progress completes, at most timeoutMs. Linux reports a
/// refused connection as writable too, so only a writable socket without a pending
/// error counts as connected.
bool waitForConnect(int handle, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - Clock::now());
        pollfd entry{handle, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (ready == 1) {
            break;
        }
        if (ready == -1 && errno == EINTR && Clock::now() < deadline) {
            continue;
        }
        return false;
    }
    int error = 0;
    socklen_t length = sizeof(error);
    return ::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

} // namespace

TCPSocket::~TCPSocket()
{
    handles::closeHandle(m_handle);
}

bool TCPSocket::open(const SocketAddress& address, int timeoutMs)
{
    // A second open must not leak the first connection's handle.
    handles::closeHandle(m_handle);
    sockaddr_in target;
    if (!handles::toSockaddr(address, target)) {
        return false;
    }
    m_handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (m_handle == -1) {
        return false;
    }
    setNoDelay(m_handle);
    if (!handles::setNonBlocking(m_handle)) {
        handles::closeHandle(m_handle);
        return false;
    }
    if (::connect(m_handle, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0) {
        // EINTR leaves the connect running in the background, like EINPROGRESS.
        if ((errno != EINPROGRESS && errno != EINTR)
            || !waitForConnect(m_handle, timeoutMs < 0 ? 0 : timeoutMs)) {
            handles::closeHandle(m_handle);
            return false;
        }
    }
    m_connected = true;
    return true;
}

bool TCPSocket::listen(int port, int backlog)
{
    handles::closeHandle(m_handle);
    sockaddr_in local;
    if (!handles::anyAddress(port, local)) {
        return false;
    }
    m_handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (m_handle == -1) {
        return false;
    }
    setNoDelay(m_handle);
    // Lets a host listen again on its port while connections of an earlier game still
    // linger in TIME_WAIT; two listeners on one port are still refused.
    const int on = 1;
    ::setsockopt(m_handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    if (::bind(m_handle, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0
        || ::listen(m_handle, backlog) != 0 || !handles::setNonBlocking(m_handle)) {
        handles::closeHandle(m_handle);
        return false;
    }
    m_connected = true;
    return true;
}

void TCPSocket::close()
{
    handles::closeHandle(m_handle);
}

bool TCPSocket::accept(TCPSocket& socket, SocketAddress& address)
{
    if (&socket == this) {
        return false;
    }
    sockaddr_storage peer{};
    socklen_t length = sizeof(peer);
    const int handle = ::accept4(m_handle, reinterpret_cast<sockaddr*>(&peer), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (handle == -1) {
        return false;
    }
    handles::closeHandle(socket.m_handle);
    socket.m_handle = handle;
    socket.m_connected = true;
    handles::fromSockaddr(reinterpret_cast<const sockaddr*>(&peer), length, address);
    return true;
}

int TCPSocket::sendTo(const void* data, int length, const SocketAddress&)
{
    if (length <= 0 || data == nullptr) {
        return 0;
    }
    // MSG_NOSIGNAL: a peer that reset the connection must fail the send, not raise
    // SIGPIPE and end the process.
    const ssize_t sent = ::send(m_handle, data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
    if (sent < 0) {
        if (!handles::isWouldBlock(errno)) {
            m_connected = false;
        }
        return 0;
    }
    NetworkTrafficCounters& counters = NetworkTrafficCounters::get();
    counters.tcpBytesSent.fetch_add(static_cast<std::uint32_t>(sent), std::memory_order_relaxed);
    counters.tcpPacketsSent.fetch_add(1, std::memory_order_relaxed);
    return static_cast<int>(sent);
}

int TCPSocket::receiveFrom(void* buffer, int size, SocketAddress* address)
{
    // A zero-sized read would return 0 and look like the peer closing the stream.
    if (size <= 0 || buffer == nullptr) {
        return 0;
    }
    const ssize_t received = ::recv(m_handle, buffer, static_cast<std::size_t>(size), 0);
    if (received == 0) {
        m_connected = false;
        return 0;
    }
    if (received < 0) {
        if (!handles::isWouldBlock(errno)) {
            m_connected = false;
        }
        return 0;
    }
    if (address != nullptr) {
        // A stream carries no sender per read: report the connection's peer.
        sockaddr_storage peer{};
        socklen_t length = sizeof(peer);
        if (::getpeername(m_handle, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
            length = 0;
        }
        handles::fromSockaddr(reinterpret_cast<const sockaddr*>(&peer), length, *address);
    }
    NetworkTrafficCounters& counters = NetworkTrafficCounters::get();
    counters.tcpBytesReceived.fetch_add(static_cast<std::uint32_t>(received),
                                        std::memory_order_relaxed);
    counters.tcpPacketsReceived.fetch_add(1, std::memory_order_relaxed);
    return static_cast<int>(received);
}

} // namespace qz::sys::net
