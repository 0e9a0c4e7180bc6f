#include "qz/sys/net/TCPSocket.h"

#include "qz/sys/net/LoopbackNamespace.h"
#include "qz/sys/net/NetworkTrafficCounters.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using qz::sys::net::NetworkTrafficCounters;
using qz::sys::net::SocketAddress;
using qz::sys::net::TCPSocket;
using qz::sys::net::test::waitReadable;

namespace {

constexpr int waitMs = 2000;

SocketAddress loopback(int port)
{
    SocketAddress address;
    address.a = 127;
    address.d = 1;
    address.port = port;
    return address;
}

int localPort(int handle)
{
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    if (::getsockname(handle, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return -1;
    }
    return ntohs(local.sin_port);
}

/// Repeats attempt until it returns true, at most waitMs.
template <typename Attempt>
bool within(Attempt attempt)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!attempt()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// A listening socket on an ephemeral port, a client connected to it and the accepted
/// server side.
class TCPSocketPair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(listener.listen(0, 4));
        port = localPort(listener.getHandle());
        ASSERT_GT(port, 0);
        ASSERT_TRUE(client.open(loopback(port), waitMs));
        ASSERT_TRUE(within([&] { return listener.accept(server, peer); }));
    }

    TCPSocket listener;
    TCPSocket client;
    TCPSocket server;
    SocketAddress peer;
    int port = 0;
};

} // namespace

TEST(TCPSocketTest, OpenToClosedLoopbackPortFailsAndLeavesNoHandle)
{
    // Holding the port bound without listening keeps it closed and out of the ephemeral
    // range, so the connect can neither succeed nor land on itself.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_NE(holder, -1);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&local), sizeof(local)), 0);
    const int closedPort = localPort(holder);

    TCPSocket socket;
    EXPECT_FALSE(socket.open(loopback(closedPort), 1000));
    EXPECT_EQ(socket.getHandle(), -1);
    EXPECT_FALSE(socket.isConnected());
    ::close(holder);
}

TEST(TCPSocketTest, AddressRecordsOutOfRangeAreRefused)
{
    SocketAddress badOctet = loopback(80);
    badOctet.b = 256;
    SocketAddress negativeOctet = loopback(80);
    negativeOctet.c = -1;
    const SocketAddress badPort = loopback(65536);
    for (const SocketAddress& address : {badOctet, negativeOctet, badPort}) {
        TCPSocket socket;
        EXPECT_FALSE(socket.open(address, 100));
        EXPECT_EQ(socket.getHandle(), -1);
    }
    TCPSocket listener;
    EXPECT_FALSE(listener.listen(65536, 1));
    EXPECT_FALSE(listener.listen(-1, 1));
}

TEST(TCPSocketTest, AcceptWithoutPendingConnectionReturnsFalse)
{
    TCPSocket listener;
    ASSERT_TRUE(listener.listen(0, 1));
    EXPECT_TRUE(listener.isConnected());
    TCPSocket accepted;
    SocketAddress address;
    EXPECT_FALSE(listener.accept(accepted, address));
    EXPECT_EQ(accepted.getHandle(), -1);
    EXPECT_FALSE(accepted.isConnected());
}

TEST_F(TCPSocketPair, ConnectSendAndReceiveOverLoopback)
{
    EXPECT_TRUE(client.isConnected());
    EXPECT_TRUE(server.isConnected());
    const int clientPort = localPort(client.getHandle());
    EXPECT_EQ(peer.a, 127);
    EXPECT_EQ(peer.d, 1);
    EXPECT_EQ(peer.port, clientPort);

    NetworkTrafficCounters& counters = NetworkTrafficCounters::get();
    counters.reset();
    EXPECT_EQ(client.sendTo("ping", 4, SocketAddress{}), 4);

    char buffer[16] = {};
    SocketAddress from;
    ASSERT_TRUE(waitReadable(server.getHandle(), waitMs));
    ASSERT_EQ(server.receiveFrom(buffer, sizeof(buffer), &from), 4);
    EXPECT_EQ(std::memcmp(buffer, "ping", 4), 0);
    EXPECT_EQ(from.a, 127);
    EXPECT_EQ(from.port, clientPort);

    EXPECT_EQ(server.sendTo("pong!", 5, SocketAddress{}), 5);
    ASSERT_TRUE(waitReadable(client.getHandle(), waitMs));
    ASSERT_EQ(client.receiveFrom(buffer, sizeof(buffer), nullptr), 5);
    EXPECT_EQ(std::memcmp(buffer, "pong!", 5), 0);

    EXPECT_EQ(counters.tcpBytesSent.load(), 9u);
    EXPECT_EQ(counters.tcpPacketsSent.load(), 2u);
    EXPECT_EQ(counters.tcpBytesReceived.load(), 9u);
    EXPECT_EQ(counters.tcpPacketsReceived.load(), 2u);
    EXPECT_EQ(counters.udpPacketsSent.load() + counters.udpPacketsReceived.load(), 0u);
}

TEST_F(TCPSocketPair, ReceiveLargerThanBufferTakesOnlyTheBuffer)
{
    const char message[] = "0123456789";
    ASSERT_EQ(client.sendTo(message, 10, SocketAddress{}), 10);
    ASSERT_TRUE(waitReadable(server.getHandle(), waitMs));
    char buffer[4] = {};
    ASSERT_EQ(server.receiveFrom(buffer, sizeof(buffer), nullptr), 4);
    EXPECT_EQ(std::memcmp(buffer, "0123", 4), 0);
    // A zero-sized read must not look like the peer closing the stream.
    EXPECT_EQ(server.receiveFrom(buffer, 0, nullptr), 0);
    EXPECT_TRUE(server.isConnected());
}

TEST_F(TCPSocketPair, IdleReceiveKeepsConnectionAndPeerCloseClearsIt)
{
    char buffer[16];
    EXPECT_EQ(server.receiveFrom(buffer, sizeof(buffer), nullptr), 0);
    EXPECT_TRUE(server.isConnected());

    client.close();
    EXPECT_EQ(client.getHandle(), -1);
    EXPECT_TRUE(client.isConnected()) << "close leaves the flag as it is";
    ASSERT_TRUE(within([&] {
        EXPECT_EQ(server.receiveFrom(buffer, sizeof(buffer), nullptr), 0);
        return !server.isConnected();
    }));
}

TEST_F(TCPSocketPair, SendToResetPeerFailsWithoutEndingTheProcess)
{
    // A zero linger time makes close reset the connection.
    const linger abort{1, 0};
    ASSERT_EQ(::setsockopt(server.getHandle(), SOL_SOCKET, SO_LINGER, &abort, sizeof(abort)), 0);
    server.close();

    char block[1024] = {};
    ASSERT_TRUE(within([&] {
        client.sendTo(block, sizeof(block), SocketAddress{});
        return !client.isConnected();
    }));
    EXPECT_EQ(client.sendTo(block, sizeof(block), SocketAddress{}), 0);
}
