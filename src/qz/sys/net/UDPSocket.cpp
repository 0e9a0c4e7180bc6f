#include "qz/sys/net/UDPSocket.h"

#include "qz/sys/net/NetworkTrafficCounters.h"
#include "qz/sys/net/SocketHandles.h"

#include <cerrno>

namespace qz::sys::net {

namespace {

constexpr int bufferSize = 32768;

} // namespace

UDPSocket::~UDPSocket()
{
    handles::closeHandle(m_handle);
}

bool UDPSocket::create()
{
    // A second create must not leak the handle it replaces.
    handles::closeHandle(m_handle);
    m_handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (m_handle == -1) {
        return false;
    }
    if (!handles::setNonBlocking(m_handle)) {
        handles::closeHandle(m_handle);
        return false;
    }
    ::setsockopt(m_handle, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof(bufferSize));
    ::setsockopt(m_handle, SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof(bufferSize));
    return true;
}

bool UDPSocket::open(const SocketAddress&, int)
{
    return create();
}

bool UDPSocket::listen(int port, int)
{
    sockaddr_in local;
    if (!handles::anyAddress(port, local) || !create()) {
        return false;
    }
    if (::bind(m_handle, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0) {
        handles::closeHandle(m_handle);
        return false;
    }
    return true;
}

void UDPSocket::close()
{
    handles::closeHandle(m_handle);
}

bool UDPSocket::bindTo(const SocketAddress& address)
{
    sockaddr_in local;
    if (!handles::toSockaddr(address, local)) {
        return false;
    }
    if (m_handle == -1 && !create()) {
        return false;
    }
    return ::bind(m_handle, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) == 0;
}

SocketAddress UDPSocket::getLocalAddress() const
{
    sockaddr_storage local{};
    socklen_t length = sizeof(local);
    if (::getsockname(m_handle, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        length = 0;
    }
    SocketAddress address;
    handles::fromSockaddr(reinterpret_cast<const sockaddr*>(&local), length, address);
    return address;
}

bool UDPSocket::joinMulticastGroup(const SocketAddress& group)
{
    sockaddr_in groupAddress;
    if (!handles::toSockaddr(group, groupAddress)) {
        return false;
    }
    ip_mreq request{};
    request.imr_multiaddr = groupAddress.sin_addr;
    request.imr_interface.s_addr = htonl(INADDR_ANY);
    return ::setsockopt(m_handle, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof(request)) == 0;
}

int UDPSocket::sendTo(const void* data, int length, const SocketAddress& address)
{
    sockaddr_in target;
    if (length <= 0 || data == nullptr || !handles::toSockaddr(address, target)) {
        return 0;
    }
    const ssize_t sent = ::sendto(m_handle, data, static_cast<std::size_t>(length), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&target), sizeof(target));
    if (sent <= 0) {
        return 0;
    }
    NetworkTrafficCounters& counters = NetworkTrafficCounters::get();
    counters.udpBytesSent.fetch_add(static_cast<std::uint32_t>(sent), std::memory_order_relaxed);
    counters.udpPacketsSent.fetch_add(1, std::memory_order_relaxed);
    return static_cast<int>(sent);
}

int UDPSocket::receiveFrom(void* buffer, int size, SocketAddress* address)
{
    if (size <= 0 || buffer == nullptr) {
        return 0;
    }
    sockaddr_storage sender{};
    socklen_t length = sizeof(sender);
    // MSG_TRUNC makes the call return the datagram's full length, so a datagram that did
    // not fit is recognised and dropped instead of being handed on cut short.
    const ssize_t received = ::recvfrom(m_handle, buffer, static_cast<std::size_t>(size), MSG_TRUNC,
                                        reinterpret_cast<sockaddr*>(&sender), &length);
    if (received <= 0 || received > size) {
        return 0;
    }
    if (address != nullptr) {
        handles::fromSockaddr(reinterpret_cast<const sockaddr*>(&sender), length, *address);
    }
    NetworkTrafficCounters& counters = NetworkTrafficCounters::get();
    counters.udpBytesReceived.fetch_add(static_cast<std::uint32_t>(received),
                                        std::memory_order_relaxed);
    counters.udpPacketsReceived.fetch_add(1, std::memory_order_relaxed);
    return static_cast<int>(received);
}

} // namespace qz::sys::net
