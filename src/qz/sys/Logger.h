#pragma once

#include "qz/container/Vector.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/sys/ILogger.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <ctime>

namespace qz::sys {

/// A message kept for the listener: its level and its text (without prefix or source).
struct LogRecord
{
    int level = 0;
    qz::string::TemporaryHeapString message;
};

/// The engine's one log: writes every accepted message to a text file and hands it to
/// one listener. Messages for an attached listener are queued and delivered in one batch
/// by deliverQueuedMessages, so any thread may log while the listener runs only on the
/// delivering thread. Messages accepted before a listener attaches are replayed to it.
class Logger : public ILogger
{
public:
    /// Size of the buffer a message is composed in, terminator included.
    static constexpr std::size_t maxMessageLength = 2048;
    /// Folder of the application's log file, relative to the working folder.
    static constexpr const char* defaultLogFolder = "log/";

    /// fileName is copied; the file is opened ("wb") at the first accepted message.
    explicit Logger(const char* fileName);
    ~Logger() override;

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void debug(const char* source, const char* text1, const char* text2 = nullptr,
               const char* text3 = nullptr, const char* text4 = nullptr,
               const char* text5 = nullptr) override;
    void info(const char* source, const char* text1, const char* text2 = nullptr,
              const char* text3 = nullptr, const char* text4 = nullptr,
              const char* text5 = nullptr) override;
    void warning(const char* source, const char* text1, const char* text2 = nullptr,
                 const char* text3 = nullptr, const char* text4 = nullptr,
                 const char* text5 = nullptr) override;
    void error(const char* source, const char* text1, const char* text2 = nullptr,
               const char* text3 = nullptr, const char* text4 = nullptr,
               const char* text5 = nullptr) override;
    void debugText(const char* ignored, const char* text) override;

    void setLogLevel(int threshold) override;
    void setListenerLogLevel(int threshold) override;
    void setListener(ILoggerListener* listener) override;
    void deliverQueuedMessages() override;

    /// The application's log file name: logFolder, "velan1", "_" and logNumber when it is
    /// 2 or more, ".log". A '/' is put after a folder that does not end with one.
    static qz::string::TemporaryHeapString makeLogFileName(const char* logFolder, int logNumber);

    /// Writes the first line of a log file for the given local time, "7.3.2014 [9:05]"
    /// and CR LF, into buffer (zero-terminated, cut to size). Returns the length written.
    static std::size_t formatDateLine(const std::tm& localTime, char* buffer, std::size_t size);

private:
    void log(int level, const char* prefix, const char* source, const char* text1,
             const char* text2, const char* text3, const char* text4, const char* text5);
    void keepForListener(int level, const char* message, bool testListenerThreshold);
    bool openFile();
    void writeToFile(const char* text, bool endLine);

    std::atomic<int> m_fileThreshold{0};
    std::atomic<int> m_listenerThreshold{0};
    ILoggerListener* m_listener = nullptr;
    qz::string::TemporaryHeapString m_fileName;
    std::FILE* m_file = nullptr;
    bool m_delivering = false;
    qz::container::Vector<LogRecord> m_pending;
    qz::container::Vector<LogRecord> m_queue;
};

} // namespace qz::sys
