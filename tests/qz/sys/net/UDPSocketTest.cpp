#include "qz/sys/net/UDPSocket.h"

#include "qz/sys/net/LoopbackNamespace.h"
#include "qz/sys/net/NetworkTrafficCounters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

using qz::sys::net::NetworkTrafficCounters;
using qz::sys::net::SocketAddress;
using qz::sys::net::UDPSocket;
using qz::sys::net::test::runInLoopbackNamespace;
using qz::sys::net::test::waitReadable;

namespace {

constexpr int waitMs = 2000;

SocketAddress address(int a, int b, int c, int d, int port)
{
    SocketAddress result;
    result.a = a;
    result.b = b;
    result.c = c;
    result.d = d;
    result.port = port;
    return result;
}

/// A receiver bound to 127.0.0.1 on an ephemeral port and an unbound sender.
class UDPSocketPair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(receiver.bindTo(address(127, 0, 0, 1, 0)));
        target = receiver.getLocalAddress();
        ASSERT_GT(target.port, 0);
        ASSERT_TRUE(sender.create());
    }

    UDPSocket receiver;
    UDPSocket sender;
    SocketAddress target;
};

bool isLoopback(const SocketAddress& a)
{
    return a.a == 127 && a.b == 0 && a.c == 0 && a.d == 1;
}

/// Sends to a multicast group on loopback before and after joining it; 0 when only the
/// datagram after the join arrives.
int checkMulticastMembership()
{
    UDPSocket receiver;
    if (!receiver.listen(0, 0)) {
        std::fprintf(stderr, "listen failed\n");
        return 1;
    }
    const int port = receiver.getLocalAddress().port;
    const SocketAddress group = address(239, 255, 42, 99, port);
    UDPSocket sender;
    if (!sender.create()) {
        std::fprintf(stderr, "create failed\n");
        return 2;
    }
    char buffer[64];
    if (sender.sendTo("before", 6, group) != 6) {
        std::fprintf(stderr, "send to the group failed\n");
        return 3;
    }
    if (waitReadable(receiver.getHandle(), 200)) {
        std::fprintf(stderr, "a datagram to a group not joined arrived\n");
        return 4;
    }
    if (!receiver.joinMulticastGroup(group)) {
        std::fprintf(stderr, "joinMulticastGroup failed\n");
        return 5;
    }
    if (sender.sendTo("after", 5, group) != 5 || !waitReadable(receiver.getHandle(), waitMs)) {
        std::fprintf(stderr, "the datagram to the joined group did not arrive\n");
        return 6;
    }
    SocketAddress from;
    const int received = receiver.receiveFrom(buffer, sizeof(buffer), &from);
    // The loopback route for multicast has no source address, so only the port says who
    // sent the datagram.
    if (received != 5 || std::memcmp(buffer, "after", 5) != 0
        || from.port != sender.getLocalAddress().port) {
        std::fprintf(stderr, "wrong datagram received: %d bytes from port %d\n", received,
                     from.port);
        return 7;
    }
    return 0;
}

} // namespace

TEST_F(UDPSocketPair, DatagramArrivesWholeWithItsSender)
{
    char buffer[2048];
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof(buffer), nullptr), 0) << "nothing waits yet";
    EXPECT_TRUE(receiver.isConnected());

    NetworkTrafficCounters& counters = NetworkTrafficCounters::get();
    counters.reset();
    std::vector<char> datagram(1201);
    for (std::size_t i = 0; i < datagram.size(); ++i) {
        datagram[i] = static_cast<char>(i * 7);
    }
    ASSERT_EQ(sender.sendTo(datagram.data(), 1201, target), 1201);
    ASSERT_TRUE(waitReadable(receiver.getHandle(), waitMs));
    SocketAddress from;
    ASSERT_EQ(receiver.receiveFrom(buffer, sizeof(buffer), &from), 1201);
    EXPECT_EQ(std::memcmp(buffer, datagram.data(), 1201), 0);
    EXPECT_TRUE(isLoopback(from));
    EXPECT_EQ(from.port, sender.getLocalAddress().port);
    EXPECT_EQ(from.spare, 0);

    EXPECT_EQ(counters.udpBytesSent.load(), 1201u);
    EXPECT_EQ(counters.udpPacketsSent.load(), 1u);
    EXPECT_EQ(counters.udpBytesReceived.load(), 1201u);
    EXPECT_EQ(counters.udpPacketsReceived.load(), 1u);
    EXPECT_EQ(counters.tcpPacketsSent.load() + counters.tcpPacketsReceived.load(), 0u);
}

TEST_F(UDPSocketPair, DatagramLargerThanBufferIsDroppedNotCut)
{
    char big[100] = {};
    ASSERT_EQ(sender.sendTo(big, sizeof(big), target), 100);
    ASSERT_EQ(sender.sendTo("next", 4, target), 4);
    ASSERT_TRUE(waitReadable(receiver.getHandle(), waitMs));
    char buffer[50];
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof(buffer), nullptr), 0);
    ASSERT_TRUE(waitReadable(receiver.getHandle(), waitMs));
    ASSERT_EQ(receiver.receiveFrom(buffer, sizeof(buffer), nullptr), 4);
    EXPECT_EQ(std::memcmp(buffer, "next", 4), 0);
}

TEST(UDPSocketTest, ListenBindsEveryAddressAtThePort)
{
    UDPSocket socket;
    EXPECT_EQ(socket.getLocalAddress().port, 0) << "no handle yet";
    ASSERT_TRUE(socket.listen(0, 0));
    const SocketAddress local = socket.getLocalAddress();
    EXPECT_EQ(local.a + local.b + local.c + local.d, 0);
    EXPECT_GT(local.port, 0);

    // Datagrams to loopback reach a socket bound to every address.
    UDPSocket sender;
    ASSERT_TRUE(sender.open(SocketAddress{}, 0));
    ASSERT_EQ(sender.sendTo("x", 1, address(127, 0, 0, 1, local.port)), 1);
    ASSERT_TRUE(waitReadable(socket.getHandle(), waitMs));
    char buffer[4];
    EXPECT_EQ(socket.receiveFrom(buffer, sizeof(buffer), nullptr), 1);

    socket.close();
    EXPECT_EQ(socket.getHandle(), -1);
    EXPECT_EQ(socket.getLocalAddress().port, 0);
}

TEST(UDPSocketTest, BadPortsAndAddressesAreRefused)
{
    UDPSocket socket;
    EXPECT_FALSE(socket.listen(65536, 0));
    EXPECT_FALSE(socket.bindTo(address(127, 0, 0, 256, 0)));
    ASSERT_TRUE(socket.create());
    EXPECT_EQ(socket.sendTo("x", 1, address(127, 0, 0, 1, 70000)), 0);
    EXPECT_EQ(socket.sendTo("x", 1, address(-1, 0, 0, 1, 80)), 0);
    EXPECT_FALSE(socket.joinMulticastGroup(address(239, 300, 0, 1, 0)));
}

TEST(UDPSocketTest, JoinedMulticastGroupReceivesDatagramsOnLoopback)
{
    const auto run = runInLoopbackNamespace(&checkMulticastMembership, 10000);
    if (!run.skipReason.empty()) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ(run.exitCode, 0);
}
