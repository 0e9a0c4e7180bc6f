#include "qz/sys/MessagePump.h"

#include <gtest/gtest.h>

namespace {

int pumped = 0;

TEST(MessagePumpTest, DoesNothingUntilAPumpIsInstalled)
{
    pumped = 0;
    qz::sys::setPendingMessagesPump(nullptr);
    qz::sys::pumpPendingMessages();
    qz::sys::setPendingMessagesPump([] { ++pumped; });
    qz::sys::pumpPendingMessages();
    qz::sys::pumpPendingMessages();
    qz::sys::setPendingMessagesPump(nullptr);
    qz::sys::pumpPendingMessages();
    EXPECT_EQ(pumped, 2);
}

} // namespace
