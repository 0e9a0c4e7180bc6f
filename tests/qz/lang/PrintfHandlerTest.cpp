#include "qz/lang/PrintfHandler.h"

#include "qz/lang/ICharacterOutputReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qz::lang::PrintfHandler;

namespace {

struct Collector : qz::lang::ICharacterOutputReceiver
{
    std::vector<std::string> texts;
    void receive(const char* text, std::uint32_t length) override
    {
        EXPECT_EQ(text[length], '\0');
        texts.emplace_back(text, length);
    }
};

TEST(PrintfHandlerTest, AtMostFourReceiversAndRemovalMovesTheLastIntoPlace)
{
    PrintfHandler handler;
    Collector receivers[5];
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(handler.addReceiver(&receivers[i]));
    }
    EXPECT_FALSE(handler.addReceiver(&receivers[4]));
    EXPECT_EQ(handler.getReceiverCount(), 4u);

    EXPECT_TRUE(handler.removeReceiver(&receivers[0]));
    EXPECT_EQ(handler.getReceiverCount(), 3u);
    EXPECT_EQ(handler.getReceiver(0), &receivers[3]);
    EXPECT_EQ(handler.getReceiver(1), &receivers[1]);
    EXPECT_FALSE(handler.removeReceiver(&receivers[0]));
    EXPECT_FALSE(handler.removeReceiver(&receivers[4]));
}

TEST(PrintfHandlerTest, FormattedTextReachesDebuggerOutputAndEveryReceiver)
{
    PrintfHandler handler;
    Collector a, b;
    handler.addReceiver(&a);
    handler.addReceiver(&b);

    ::testing::internal::CaptureStderr();
    handler.printf("%s=%d;", "x", 42);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "x=42;");
    EXPECT_EQ(a.texts, (std::vector<std::string>{"x=42;"}));
    EXPECT_EQ(b.texts, a.texts);
}

TEST(PrintfHandlerTest, LongTextsArriveWhole)
{
    // 70000 characters take the heap path of both passes; 2047 and 2048 sit on the edge of
    // the receivers' stack buffer.
    for (std::size_t length : {std::size_t{2047}, std::size_t{2048}, std::size_t{70000}}) {
        PrintfHandler handler;
        Collector collector;
        handler.addReceiver(&collector);
        const std::string text(length, 'k');

        ::testing::internal::CaptureStderr();
        handler.printf("%s", text.c_str());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), text);
        ASSERT_EQ(collector.texts.size(), 1u);
        EXPECT_EQ(collector.texts[0], text);
    }
}

TEST(PrintfHandlerTest, ProcessHandlerIsOneSingleton)
{
    PrintfHandler* handler = PrintfHandler::getInstance();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(PrintfHandler::getInstance(), handler);
}

} // namespace
