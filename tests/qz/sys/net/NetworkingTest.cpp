#include "qz/sys/net/Networking.h"

#include "qz/sys/net/LoopbackNamespace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using qz::container::Vector;
using qz::sys::net::SocketAddress;
using qz::sys::net::test::runInLoopbackNamespace;

namespace {

/// Resolves host names inside a namespace without any route out, so a name that is not
/// in the hosts file fails at once instead of reaching a name server.
int checkUnknownHostFails()
{
    Vector<SocketAddress> addresses;
    if (qz::sys::net::resolveAddress("no-such-host.invalid:80", addresses)
        || addresses.size() != 0) {
        std::fprintf(stderr, "an unknown host resolved\n");
        return 1;
    }
    SocketAddress address;
    if (qz::sys::net::resolveRandomAddress("no-such-host.invalid", address)) {
        std::fprintf(stderr, "an unknown host resolved at random\n");
        return 2;
    }
    return 0;
}

/// The machine's own address, asked for where only loopback exists: empty, or a
/// non-loopback address that the hosts file gives the host name, the same every time.
int checkLocalAddressText()
{
    const char* first = qz::sys::net::getLocalAddressText();
    const std::string text = first;
    int a = 0, b = 0, c = 0, d = 0;
    if (!text.empty()
        && (std::sscanf(text.c_str(), "%d.%d.%d.%d", &a, &b, &c, &d) != 4 || a == 127)) {
        std::fprintf(stderr, "unexpected local address text \"%s\"\n", text.c_str());
        return 1;
    }
    if (qz::sys::net::getLocalAddressText() != first || text != first) {
        std::fprintf(stderr, "the text changed between calls\n");
        return 2;
    }
    return 0;
}

} // namespace

TEST(NetworkingTest, ResolveAddressReadsThePortLikePercentI)
{
    struct Case
    {
        const char* text;
        bool resolves;
        int port;
    };
    const Case cases[] = {
        {"localhost", true, 0},
        {"localhost:0x1F90", true, 8080},
        {"localhost:0X1f90", true, 8080},
        {"localhost:8080", true, 8080},
        {"localhost:010", true, 8},
        {"localhost:27299x", true, 27299},
        {"localhost:", true, 0},
        {"localhost:http", true, 0},
        {"127.0.0.1:65535", true, 65535},
        {"127.0.0.1:65536", false, 0},
        {"localhost:-1", false, 0},
        {"localhost:0x7FFFFFFFFF", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Vector<SocketAddress> addresses;
        EXPECT_EQ(qz::sys::net::resolveAddress(c.text, addresses), c.resolves);
        if (!c.resolves) {
            EXPECT_EQ(addresses.size(), 0u);
            continue;
        }
        ASSERT_GE(addresses.size(), 1u);
        for (const SocketAddress& address : addresses) {
            EXPECT_EQ(address.a, 127);
            EXPECT_EQ(address.port, c.port);
            EXPECT_EQ(address.spare, 0);
        }
    }
}

TEST(NetworkingTest, ResolveAddressAppendsToTheList)
{
    Vector<SocketAddress> addresses;
    SocketAddress earlier;
    earlier.a = 10;
    addresses.pushBack(earlier);
    ASSERT_TRUE(qz::sys::net::resolveAddress("127.0.0.1:27300", addresses));
    ASSERT_EQ(addresses.size(), 2u);
    EXPECT_EQ(addresses[0].a, 10);
    EXPECT_EQ(addresses[1].a, 127);
    EXPECT_EQ(addresses[1].b, 0);
    EXPECT_EQ(addresses[1].c, 0);
    EXPECT_EQ(addresses[1].d, 1);
    EXPECT_EQ(addresses[1].port, 27300);
}

TEST(NetworkingTest, ResolveRandomAddressPicksAResolvedAddress)
{
    SocketAddress address;
    ASSERT_TRUE(qz::sys::net::resolveRandomAddress("localhost:0x10", address));
    EXPECT_EQ(address.a, 127);
    EXPECT_EQ(address.port, 16);
}

TEST(NetworkingTest, UnknownHostFailsToResolve)
{
    const auto run = runInLoopbackNamespace(&checkUnknownHostFails, 10000);
    if (!run.skipReason.empty()) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ(run.exitCode, 0);
}

TEST(NetworkingTest, LocalAddressTextSkipsLoopbackAddresses)
{
    const auto run = runInLoopbackNamespace(&checkLocalAddressText, 10000);
    if (!run.skipReason.empty()) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ(run.exitCode, 0);
}

TEST(NetworkingTest, HostNameAndStartUp)
{
    char expected[256] = {};
    ASSERT_EQ(::gethostname(expected, sizeof(expected) - 1), 0);
    EXPECT_STREQ(qz::sys::net::getHostName(), expected);

    EXPECT_TRUE(qz::sys::net::startNetworking());
    EXPECT_TRUE(qz::sys::net::startNetworking());
    qz::sys::net::stopNetworking();
}
