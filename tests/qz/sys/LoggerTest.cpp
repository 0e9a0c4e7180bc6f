#include "qz/sys/Logger.h"

#include "qz/sys/ILoggerListener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using qz::sys::ILoggerListener;
using qz::sys::Logger;

const char* const TOO_LONG = "Too long message. Increase size of maxMessageLength.";

struct Received
{
    std::string text;
    int level;
    bool operator==(const Received&) const = default;
};

class RecordingListener : public ILoggerListener
{
public:
    void onLogMessage(const char* text, int level) override { received.push_back({text, level}); }
    std::vector<Received> received;
};

class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qzlogXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string path(const char* name = "velan1.log") const { return (m_dir / name).string(); }

    static std::string readFile(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // True when text starts with a date line: "d.m.yyyy [h:mm]" and CR LF, with
    // plausible values.
    static bool startsWithDateLine(const std::string& text)
    {
        int day = 0, month = 0, year = 0, hour = 0, minute = 0;
        if (std::sscanf(text.c_str(), "%d.%d.%d [%d:%d]", &day, &month, &year, &hour, &minute) != 5) {
            return false;
        }
        if (day < 1 || day > 31 || month < 1 || month > 12 || year < 2000 || hour < 0 || hour > 23 ||
            minute < 0 || minute > 59) {
            return false;
        }
        char expected[64];
        std::snprintf(expected, sizeof(expected), "%d.%d.%d [%d:%02d]\r\n", day, month, year, hour, minute);
        return text.compare(0, std::strlen(expected), expected) == 0;
    }

    // The file without its date line, which is checked on its own.
    std::string bodyOf(const std::string& file) const
    {
        const std::string text = readFile(file);
        const std::size_t end = text.find("\r\n");
        return end == std::string::npos ? std::string() : text.substr(end + 2);
    }

    std::filesystem::path m_dir;
};

TEST_F(LoggerTest, FreshLoggerWritesAndKeepsNothing)
{
    Logger logger(path().c_str());
    logger.error("src", "message", nullptr);
    logger.debugText(nullptr, "text");

    EXPECT_FALSE(std::filesystem::exists(path()));
    RecordingListener listener;
    logger.setListener(&listener);
    EXPECT_TRUE(listener.received.empty());
}

TEST_F(LoggerTest, FileStartsWithDateLineAndHoldsOneLinePerMessage)
{
    {
        Logger logger(path().c_str());
        logger.setLogLevel(4);
        logger.error("a::B::c", "broken", nullptr);
        logger.warning("w", "careful ", "now", nullptr);
        logger.info("i", "note", nullptr);
        logger.debug("d", "detail", nullptr);
        logger.debugText("unused", "plain");
        logger.error(nullptr, nullptr);
        logger.debugText(nullptr, nullptr);
    }
    const std::string text = readFile(path());
    EXPECT_TRUE(startsWithDateLine(text)) << text;
    EXPECT_EQ(bodyOf(path()), "ERROR: a::B::c - broken\r\n"
                              "WARNING: w - careful now\r\n"
                              "INFO: i - note\r\n"
                              "DEBUG: d - detail\r\n"
                              "  DEBUG: plain\r\n"
                              "ERROR: (null) - (null)\r\n"
                              "  DEBUG: (null)\r\n");
}

TEST_F(LoggerTest, ThresholdAdmitsLevelsAtOrBelowIt)
{
    struct Case
    {
        int threshold;
        const char* expected;
    };
    const Case cases[] = {
        {0, ""},
        {1, "ERROR: s - e\r\n"},
        {2, "ERROR: s - e\r\nWARNING: s - w\r\n"},
        {3, "ERROR: s - e\r\nWARNING: s - w\r\nINFO: s - i\r\n"},
        {4, "ERROR: s - e\r\nWARNING: s - w\r\nINFO: s - i\r\nDEBUG: s - d\r\n  DEBUG: t\r\n"},
    };
    for (const Case& c : cases) {
        const std::string file = path(("t" + std::to_string(c.threshold) + ".log").c_str());
        {
            Logger logger(file.c_str());
            logger.setLogLevel(c.threshold);
            logger.error("s", "e", nullptr);
            logger.warning("s", "w", nullptr);
            logger.info("s", "i", nullptr);
            logger.debug("s", "d", nullptr);
            logger.debugText(nullptr, "t");
        }
        EXPECT_EQ(bodyOf(file), c.expected) << "threshold " << c.threshold;
    }
}

TEST_F(LoggerTest, ComposesMessageFromPieces)
{
    const std::string fits(2047, 'x');
    const std::string tooLong(2048, 'x');
    const std::string half(1024, 'y');
    struct Case
    {
        const char* texts[5];
        std::string expected;
    };
    const Case cases[] = {
        {{"one", nullptr, "three", nullptr, nullptr}, "one"},
        {{nullptr, "two", "three", nullptr, nullptr}, "(null)"},
        {{"a", "b", nullptr, "d", nullptr}, "abd"},
        {{"a", "b", "c", "d", "e"}, "abcde"},
        {{fits.c_str(), "", nullptr, nullptr, nullptr}, fits},
        {{tooLong.c_str(), "", nullptr, nullptr, nullptr}, TOO_LONG},
        {{half.c_str(), half.c_str(), nullptr, nullptr, nullptr}, TOO_LONG},
        // text1 alone is never measured: the buffer is not involved.
        {{tooLong.c_str(), nullptr, nullptr, nullptr, nullptr}, tooLong},
    };
    Logger logger(path().c_str());
    logger.setLogLevel(4);
    RecordingListener listener;
    logger.setListener(&listener);
    logger.setListenerLogLevel(4);
    std::string expectedFile;
    for (const Case& c : cases) {
        logger.warning("src", c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4]);
        expectedFile += "WARNING: src - " + c.expected + "\r\n";
    }
    logger.deliverQueuedMessages();

    ASSERT_EQ(listener.received.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(listener.received[i], (Received{cases[i].expected, 2})) << "case " << i;
    }
    EXPECT_EQ(bodyOf(path()), expectedFile);
}

TEST_F(LoggerTest, FirstMessageTruncatesExistingFile)
{
    {
        std::ofstream old(path(), std::ios::binary);
        old << "an earlier run's long log that must disappear\r\n";
    }
    Logger logger(path().c_str());
    logger.setLogLevel(4);
    logger.info("s", "new", nullptr);
    EXPECT_EQ(bodyOf(path()), "INFO: s - new\r\n");
    EXPECT_EQ(readFile(path()).find("earlier"), std::string::npos);
}

TEST_F(LoggerTest, UnopenableFileStillFeedsListenerAndIsRetried)
{
    const std::string file = (m_dir / "missing" / "velan1.log").string();
    Logger logger(file.c_str());
    logger.setLogLevel(4);
    RecordingListener listener;
    logger.setListener(&listener);
    logger.setListenerLogLevel(4);

    logger.error("s", "lost", nullptr);
    EXPECT_FALSE(std::filesystem::exists(file));

    // The logger does not create the folder, but opens the file once it can.
    std::filesystem::create_directory(m_dir / "missing");
    logger.error("s", "kept", nullptr);
    logger.deliverQueuedMessages();

    EXPECT_EQ(bodyOf(file), "ERROR: s - kept\r\n");
    EXPECT_EQ(listener.received, (std::vector<Received>{{"lost", 1}, {"kept", 1}}));
}

TEST_F(LoggerTest, AttachReplaysEarlierMessagesInOrderWithinFileThreshold)
{
    Logger logger(path().c_str());
    logger.setLogLevel(4);
    logger.debug("s", "first", nullptr);
    logger.error("s", "second", nullptr);
    logger.debugText(nullptr, "third");
    logger.info("s", "fourth", nullptr);
    // The replay filters by the file threshold in force when the listener attaches.
    logger.setLogLevel(3);

    RecordingListener listener;
    logger.setListener(&listener);
    EXPECT_EQ(listener.received, (std::vector<Received>{{"second", 1}, {"fourth", 3}}));

    // Replayed once only.
    RecordingListener second;
    logger.setListener(&second);
    EXPECT_TRUE(second.received.empty());
}

TEST_F(LoggerTest, AttachingNullDiscardsKeptMessages)
{
    Logger logger(path().c_str());
    logger.setLogLevel(4);
    logger.error("s", "dropped", nullptr);
    logger.setListener(nullptr);

    RecordingListener listener;
    logger.setListener(&listener);
    EXPECT_TRUE(listener.received.empty());
}

TEST_F(LoggerTest, ListenerThresholdLimitsQueueButNotPlainDebugText)
{
    Logger logger(path().c_str());
    logger.setLogLevel(4);
    RecordingListener listener;
    logger.setListener(&listener);
    logger.setListenerLogLevel(3);

    logger.debug("s", "hidden", nullptr);
    logger.info("s", "shown", nullptr);
    logger.debugText(nullptr, "plain");
    EXPECT_TRUE(listener.received.empty()) << "nothing is delivered before it is asked for";

    logger.deliverQueuedMessages();
    EXPECT_EQ(listener.received, (std::vector<Received>{{"shown", 3}, {"plain", 4}}));
    EXPECT_EQ(bodyOf(path()), "DEBUG: s - hidden\r\nINFO: s - shown\r\n  DEBUG: plain\r\n");

    logger.deliverQueuedMessages();
    EXPECT_EQ(listener.received.size(), 2u) << "a delivered message is not delivered again";
}

// Logs from inside its callback, and optionally detaches or asks for delivery again.
class ReentrantListener : public ILoggerListener
{
public:
    explicit ReentrantListener(Logger& logger) : m_logger(logger) {}
    void onLogMessage(const char* text, int level) override
    {
        received.push_back({text, level});
        m_logger.error("listener", "echo of ", text);
        if (deliverAgain) {
            m_logger.deliverQueuedMessages();
        }
        if (detach) {
            m_logger.setListener(nullptr);
        }
    }
    std::vector<Received> received;
    bool deliverAgain = false;
    bool detach = false;

private:
    Logger& m_logger;
};

TEST_F(LoggerTest, MessageLoggedDuringDeliveryReachesFileOnly)
{
    Logger logger(path().c_str());
    logger.setLogLevel(4);
    ReentrantListener listener(logger);
    logger.setListener(&listener);
    logger.setListenerLogLevel(4);
    listener.deliverAgain = true;

    logger.error("s", "one", nullptr);
    logger.error("s", "two", nullptr);
    logger.deliverQueuedMessages();
    logger.deliverQueuedMessages();

    EXPECT_EQ(listener.received, (std::vector<Received>{{"one", 1}, {"two", 1}}));
    EXPECT_EQ(bodyOf(path()), "ERROR: s - one\r\nERROR: s - two\r\n"
                              "ERROR: listener - echo of one\r\nERROR: listener - echo of two\r\n");
}

TEST_F(LoggerTest, ListenerDetachingDuringDeliveryStopsDelivery)
{
    Logger logger(path().c_str());
    logger.setLogLevel(4);
    ReentrantListener listener(logger);
    logger.setListener(&listener);
    logger.setListenerLogLevel(4);
    listener.detach = true;

    logger.error("s", "one", nullptr);
    logger.error("s", "two", nullptr);
    logger.deliverQueuedMessages();
    EXPECT_EQ(listener.received, (std::vector<Received>{{"one", 1}}));

    // Detached: what is logged now is kept for the next listener, nothing is queued.
    logger.deliverQueuedMessages();
    logger.error("s", "three", nullptr);
    RecordingListener next;
    logger.setListener(&next);
    EXPECT_EQ(next.received, (std::vector<Received>{{"three", 1}}));
}

TEST_F(LoggerTest, ListenerQueueIsDroppedWhenListenerDetaches)
{
    Logger logger(path().c_str());
    logger.setLogLevel(4);
    RecordingListener first;
    logger.setListener(&first);
    logger.setListenerLogLevel(4);
    logger.error("s", "queued for first", nullptr);

    logger.setListener(nullptr);
    logger.deliverQueuedMessages();
    RecordingListener second;
    logger.setListener(&second);
    logger.deliverQueuedMessages();

    EXPECT_TRUE(first.received.empty());
    EXPECT_TRUE(second.received.empty());
}

TEST_F(LoggerTest, MessagesFromManyThreadsAllArriveInOrderPerThread)
{
    constexpr int threads = 6;
    constexpr int perThread = 300;
    Logger logger(path().c_str());
    logger.setLogLevel(4);
    RecordingListener listener;
    logger.setListener(&listener);
    logger.setListenerLogLevel(4);

    std::atomic<int> running{threads};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&logger, &running, t] {
            for (int i = 0; i < perThread; ++i) {
                const std::string tag = std::to_string(t);
                const std::string index = std::to_string(i);
                logger.info("worker", tag.c_str(), ":", index.c_str());
            }
            running.fetch_sub(1);
        });
    }
    // The main thread delivers while the workers log, as the frame loop does.
    while (running.load() > 0) {
        logger.deliverQueuedMessages();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    logger.deliverQueuedMessages();

    ASSERT_EQ(listener.received.size(), static_cast<std::size_t>(threads * perThread));
    std::vector<int> next(threads, 0);
    for (const Received& r : listener.received) {
        const std::size_t colon = r.text.find(':');
        const int t = std::stoi(r.text.substr(0, colon));
        EXPECT_EQ(std::stoi(r.text.substr(colon + 1)), next[t]++);
    }

    // Every line whole, never interleaved with another thread's.
    std::istringstream lines(bodyOf(path()));
    std::string line;
    std::vector<int> nextInFile(threads, 0);
    int count = 0;
    while (std::getline(lines, line)) {
        int t = -1;
        int i = -1;
        char end = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "INFO: worker - %d:%d%c", &t, &i, &end), 3) << line;
        ASSERT_TRUE(t >= 0 && t < threads && end == '\r') << line;
        EXPECT_EQ(i, nextInFile[t]++);
        ++count;
    }
    EXPECT_EQ(count, threads * perThread);
}

TEST(LoggerFileName, FollowsFolderAndNumber)
{
    struct Case
    {
        const char* folder;
        int number;
        const char* expected;
    };
    const Case cases[] = {
        {Logger::defaultLogFolder, 0, "log/velan1.log"},
        {Logger::defaultLogFolder, 1, "log/velan1.log"},
        {Logger::defaultLogFolder, 2, "log/velan1_2.log"},
        {"/tmp/run", 12, "/tmp/run/velan1_12.log"},
        {"", 3, "velan1_3.log"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Logger::makeLogFileName(c.folder, c.number).getChars(), c.expected)
            << c.folder << " " << c.number;
    }
}

TEST(LoggerDateLine, HourWithoutAndMinuteWithLeadingZero)
{
    struct Case
    {
        int day, month, year, hour, minute;
        const char* expected;
    };
    const Case cases[] = {
        {7, 3, 2014, 9, 5, "7.3.2014 [9:05]\r\n"},
        {31, 12, 1999, 23, 59, "31.12.1999 [23:59]\r\n"},
        {1, 1, 2030, 0, 0, "1.1.2030 [0:00]\r\n"},
    };
    for (const Case& c : cases) {
        std::tm time{};
        time.tm_mday = c.day;
        time.tm_mon = c.month - 1;
        time.tm_year = c.year - 1900;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        char line[64];
        const std::size_t length = Logger::formatDateLine(time, line, sizeof(line));
        EXPECT_STREQ(line, c.expected);
        EXPECT_EQ(length, std::strlen(c.expected));
    }
}

} // namespace
