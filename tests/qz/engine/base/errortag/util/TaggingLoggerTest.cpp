#include "qz/engine/base/errortag/util/TaggingLogger.h"

#include "qz/sys/ILoggerListener.h"
#include "qz/sys/Logger.h"
#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qz::engine::base::errortag::util {
namespace {

class RecordingListener : public qz::sys::ILoggerListener
{
public:
    void onLogMessage(const char* text, int level) override { received.push_back(std::to_string(level) + text); }
    std::vector<std::string> received;
};

/// The file without its first line, the date.
std::string bodyOf(const std::string& path)
{
    const std::string text = qz::test::ScratchFolder::read(path);
    const std::size_t end = text.find("\r\n");
    return end == std::string::npos ? std::string() : text.substr(end + 2);
}

/// Logs the same messages into a file logger, directly or through a tagging logger.
void logMessages(qz::sys::ILogger& logger)
{
    logger.warning("qz::Game::load - ", "missing ", "texture", nullptr, " crate.dds");
    logger.error("qz::Game::load", "no level");
    logger.info("qz::Game::load", "info");
    logger.debug("qz::Game::load", "debug");
    logger.debugText(nullptr, "plain debug text");
}

TEST(TaggingLogger, MessagesReachTheLogFileAsIfLoggedDirectly)
{
    qz::test::ScratchFolder folder;
    const std::string direct = folder.path("direct.log");
    const std::string tagged = folder.path("tagged.log");
    {
        qz::sys::Logger fileLogger(direct.c_str());
        fileLogger.setLogLevel(qz::sys::LOG_LEVEL_DEBUG);
        logMessages(fileLogger);
    }
    {
        qz::sys::Logger fileLogger(tagged.c_str());
        auto tagging = std::make_unique<TaggingLogger>(&fileLogger);
        tagging->setLogLevel(qz::sys::LOG_LEVEL_DEBUG);
        logMessages(*tagging);
        EXPECT_EQ(tagging->getWrappedLogger(), &fileLogger);
        // Deleting the tagging logger leaves the file logger working.
        tagging.reset();
        fileLogger.warning("qz::Game::save", "after");
    }
    const std::string expected = bodyOf(direct);
    EXPECT_NE(expected.find("missing texture crate.dds"), std::string::npos);
    EXPECT_EQ(bodyOf(tagged).substr(0, expected.size()), expected);
    EXPECT_NE(bodyOf(tagged).find("after", expected.size()), std::string::npos);
}

TEST(TaggingLogger, ListenerSetThroughItReceivesTheFileLoggersKeptMessages)
{
    qz::test::ScratchFolder folder;
    qz::sys::Logger fileLogger(folder.path("velan1.log").c_str());
    fileLogger.setLogLevel(qz::sys::LOG_LEVEL_DEBUG);
    fileLogger.warning("qz::A::f", "before");
    fileLogger.info("qz::A::f", "kept info");

    TaggingLogger tagging(&fileLogger);
    RecordingListener listener;
    tagging.setListenerLogLevel(qz::sys::LOG_LEVEL_INFO);
    tagging.setListener(&listener);
    tagging.error("qz::A::g", "after");
    tagging.debug("qz::A::g", "filtered");
    tagging.deliverQueuedMessages();

    ASSERT_EQ(listener.received.size(), 3u);
    EXPECT_NE(listener.received[0].find("before"), std::string::npos);
    EXPECT_EQ(listener.received[0][0], '2');
    EXPECT_NE(listener.received[1].find("kept info"), std::string::npos);
    EXPECT_NE(listener.received[2].find("after"), std::string::npos);
    tagging.setListener(nullptr);
}

} // namespace
} // namespace qz::engine::base::errortag::util
