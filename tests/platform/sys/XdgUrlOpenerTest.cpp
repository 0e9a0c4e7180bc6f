#include "platform/sys/XdgUrlOpener.h"

#include "platform/sys/FakeProcesses.h"
#include "platform/sys/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qz::platform::sys::FakeProcesses;
using qz::platform::sys::Processes;
using qz::platform::sys::UrlOpener;
using qz::platform::sys::XdgUrlOpener;
using qz::platform::sys::test::ScopedBackEnd;

TEST(XdgUrlOpenerTest, OnlyWebAddressesAreOpened)
{
    const struct
    {
        const char* url;
        bool web;
    } cases[] = {
        {"https://example.com/a?b=c&d", true},
        {"HTTP://example.com", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.com/\nx", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::isWebAddress(c.url), c.web) << (c.url != nullptr ? c.url : "(null)");
    }
}

TEST(XdgUrlOpenerTest, StartsTheOpenerWithOneArgument)
{
    FakeProcesses processes;
    ScopedBackEnd<Processes> installed(processes);
    XdgUrlOpener opener;

    processes.addExit(0);
    EXPECT_TRUE(opener.open("https://example.com/a b&c"));
    EXPECT_FALSE(opener.open("ftp://example.com"));
    // The opener could not be started: no success.
    EXPECT_FALSE(opener.open("https://example.com"));

    EXPECT_FALSE(opener.openDocument("/nonexistent/file.txt"));
    processes.addExit(0);
    EXPECT_TRUE(opener.openDocument("/dev/null"));

    const std::vector<std::vector<std::string>> expected = {
        {"xdg-open", "https://example.com/a b&c"},
        {"xdg-open", "https://example.com"},
        {"xdg-open", "/dev/null"},
    };
    EXPECT_EQ(processes.spawned(), expected);
}

} // namespace
