#include "qz/lang/AssertionLog.h"

#include "qz/sys/MessagePump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

int pumpCalls = 0;

class AssertionLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qz-assertlog-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        savedName_ = qz::lang::getAssertLogFileName();
        savedSetUp_ = qz::lang::isAssertsSetUp();
        savedLog_ = qz::lang::isLogAsserts();
        logPath_ = dir_ / "assert.log";
        qz::lang::setAssertLogFileName(logPath_.c_str());
        pumpCalls = 0;
        qz::sys::setPendingMessagesPump([] { ++pumpCalls; });
    }

    void TearDown() override
    {
        qz::sys::setPendingMessagesPump(nullptr);
        qz::lang::setAssertLogFileName(savedName_.c_str());
        qz::lang::setAssertsSetUp(savedSetUp_);
        qz::lang::setLogAsserts(savedLog_);
        std::filesystem::remove_all(dir_);
    }

    std::string readLog() const
    {
        std::ifstream in(logPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
    std::filesystem::path logPath_;
    std::string savedName_;
    bool savedSetUp_ = false;
    bool savedLog_ = false;
};

TEST_F(AssertionLogTest, DefaultFileNameIsLogAssertLog)
{
    EXPECT_EQ(savedName_, "log/assert.log");
}

TEST_F(AssertionLogTest, LoggedAssertionWritesTheLineAndTheStack)
{
    qz::lang::setAssertsSetUp(true);
    qz::lang::setLogAsserts(true);
    qz::lang::assertionFailed("count > 0", "Thing.cpp", 42);

    const std::string log = readLog();
    EXPECT_EQ(log.rfind("Assertion failed: count > 0 (Thing.cpp, 42)\nStack trace:\n", 0), 0u) << log;
    EXPECT_GT(log.size(), 60u);
    EXPECT_EQ(pumpCalls, 0);
}

TEST_F(AssertionLogTest, WithLoggingOffTheLogIsUntouched)
{
    qz::lang::setAssertsSetUp(true);
    qz::lang::setLogAsserts(false);
    qz::lang::assertionFailed("x", "y.cpp", 1);
    EXPECT_FALSE(std::filesystem::exists(logPath_));
    EXPECT_EQ(pumpCalls, 0);
}

TEST_F(AssertionLogTest, BeforeSetUpOnlyTheMessagePumpRuns)
{
    qz::lang::setAssertsSetUp(false);
    qz::lang::setLogAsserts(true);
    qz::lang::assertionFailed("x", "y.cpp", 1);
    EXPECT_FALSE(std::filesystem::exists(logPath_));
    EXPECT_EQ(pumpCalls, 1);
}

TEST_F(AssertionLogTest, AppendAddsToTheFileAndSkipsAnUnopenableLog)
{
    qz::lang::appendToAssertLog("%s %d\n", "one", 1);
    qz::lang::appendToAssertLog("two\n");
    EXPECT_EQ(readLog(), "one 1\ntwo\n");

    const std::filesystem::path missing = dir_ / "no-such-folder" / "assert.log";
    qz::lang::setAssertLogFileName(missing.c_str());
    qz::lang::appendToAssertLog("lost\n");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

} // namespace
