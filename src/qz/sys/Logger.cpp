#include "qz/sys/Logger.h"

#include "qz/sys/ILoggerListener.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace qz::sys {

namespace {

const char* const NULL_TEXT = "(null)";
const char* const TOO_LONG_MESSAGE = "Too long message. Increase size of maxMessageLength.";
const char* const LOG_FILE_BASE_NAME = "velan1";
const char* const LOG_FILE_EXTENSION = ".log";

// One lock for every logger in the process, re-entrant so that a listener may log from
// inside its callback. It is never destroyed: loggers may still be written to while
// other static objects are torn down at exit.
std::recursive_mutex& loggerLock()
{
    static std::recursive_mutex* const lock = new std::recursive_mutex();
    return *lock;
}

// Composes the message in buffer without allocating. text1 alone (possibly null) when
// text1 or text2 is missing; the fixed too-long text when the pieces do not fit.
const char* composeMessage(char (&buffer)[Logger::maxMessageLength], const char* text1,
                           const char* text2, const char* text3, const char* text4,
                           const char* text5)
{
    if (text1 == nullptr || text2 == nullptr) {
        return text1;
    }

    const char* const pieces[] = {text1, text2, text3, text4, text5};
    std::size_t lengths[5] = {};
    std::size_t total = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        if (pieces[i] == nullptr) {
            continue;
        }
        lengths[i] = std::strlen(pieces[i]);
        total += lengths[i];
    }
    if (total + 1 > Logger::maxMessageLength) {
        return TOO_LONG_MESSAGE;
    }

    char* out = buffer;
    for (std::size_t i = 0; i < 5; ++i) {
        if (pieces[i] == nullptr) {
            continue;
        }
        std::memcpy(out, pieces[i], lengths[i]);
        out += lengths[i];
    }
    *out = '\0';
    return buffer;
}

} // namespace

Logger::Logger(const char* fileName)
    : m_fileName(fileName != nullptr ? fileName : "")
{
    loggerLock();
}

Logger::~Logger()
{
    std::lock_guard<std::recursive_mutex> lock(loggerLock());
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void Logger::debug(const char* source, const char* text1, const char* text2,
                   const char* text3, const char* text4, const char* text5)
{
    log(LOG_LEVEL_DEBUG, "DEBUG: ", source, text1, text2, text3, text4, text5);
}

void Logger::info(const char* source, const char* text1, const char* text2,
                  const char* text3, const char* text4, const char* text5)
{
    log(LOG_LEVEL_INFO, "INFO: ", source, text1, text2, text3, text4, text5);
}

void Logger::warning(const char* source, const char* text1, const char* text2,
                     const char* text3, const char* text4, const char* text5)
{
    log(LOG_LEVEL_WARNING, "WARNING: ", source, text1, text2, text3, text4, text5);
}

void Logger::error(const char* source, const char* text1, const char* text2,
                   const char* text3, const char* text4, const char* text5)
{
    log(LOG_LEVEL_ERROR, "ERROR: ", source, text1, text2, text3, text4, text5);
}

void Logger::debugText(const char*, const char* text)
{
    if (m_fileThreshold.load(std::memory_order_relaxed) < LOG_LEVEL_DEBUG) {
        return;
    }
    const char* message = text != nullptr ? text : NULL_TEXT;

    std::lock_guard<std::recursive_mutex> lock(loggerLock());
    writeToFile("  DEBUG: ", false);
    writeToFile(message, true);
    // Plain debug texts bypass the listener threshold on purpose: scripts see them all.
    keepForListener(LOG_LEVEL_DEBUG, message, false);
}

void Logger::log(int level, const char* prefix, const char* source, const char* text1,
                 const char* text2, const char* text3, const char* text4, const char* text5)
{
    // The gate comes before the lock and the composition, so a filtered-out message
    // costs next to nothing.
    if (m_fileThreshold.load(std::memory_order_relaxed) < level) {
        return;
    }

    char buffer[maxMessageLength];
    const char* message = composeMessage(buffer, text1, text2, text3, text4, text5);
    if (message == nullptr) {
        message = NULL_TEXT;
    }
    if (source == nullptr) {
        source = NULL_TEXT;
    }

    std::lock_guard<std::recursive_mutex> lock(loggerLock());
    writeToFile(prefix, false);
    writeToFile(source, false);
    writeToFile(" - ", false);
    writeToFile(message, true);
    keepForListener(level, message, true);
}

void Logger::keepForListener(int level, const char* message, bool testListenerThreshold)
{
    if (m_listener == nullptr) {
        m_pending.pushBack(LogRecord{level, qz::string::TemporaryHeapString(message)});
        return;
    }
    if (testListenerThreshold && m_listenerThreshold.load(std::memory_order_relaxed) < level) {
        return;
    }
    // A message logged by the listener while it is being delivered to reaches the file
    // only; queueing it would let delivery feed itself.
    if (m_delivering) {
        return;
    }
    m_queue.pushBack(LogRecord{level, qz::string::TemporaryHeapString(message)});
}

void Logger::setLogLevel(int threshold)
{
    m_fileThreshold.store(threshold, std::memory_order_relaxed);
}

void Logger::setListenerLogLevel(int threshold)
{
    m_listenerThreshold.store(threshold, std::memory_order_relaxed);
}

void Logger::setListener(ILoggerListener* listener)
{
    std::lock_guard<std::recursive_mutex> lock(loggerLock());
    m_listener = listener;

    // Taken out of the member first: the listener may log or attach another listener
    // from inside its callback, and neither may touch the records being replayed.
    qz::container::Vector<LogRecord> replay;
    std::swap(replay, m_pending);
    if (listener == nullptr) {
        // Whatever was queued for the detached listener has nobody to go to.
        m_queue.clearAndFree();
        return;
    }

    const int fileThreshold = m_fileThreshold.load(std::memory_order_relaxed);
    for (const LogRecord& record : replay) {
        if (m_listener != listener) {
            break;
        }
        if (fileThreshold >= record.level) {
            listener->onLogMessage(record.message.getChars(), record.level);
        }
    }
}

void Logger::deliverQueuedMessages()
{
    std::lock_guard<std::recursive_mutex> lock(loggerLock());
    // Asked again from inside onLogMessage: the outer delivery is already handing out
    // everything that was queued.
    if (m_delivering) {
        return;
    }

    ILoggerListener* const listener = m_listener;
    qz::container::Vector<LogRecord> batch;
    std::swap(batch, m_queue);

    m_delivering = true;
    for (const LogRecord& record : batch) {
        // The listener may detach itself (or hand over to another) while receiving.
        if (listener == nullptr || m_listener != listener) {
            break;
        }
        listener->onLogMessage(record.message.getChars(), record.level);
    }
    m_delivering = false;
}

bool Logger::openFile()
{
    if (m_file != nullptr) {
        return true;
    }
    // "wb": a new run starts a fresh file, and the CR LF line ends are written as they are.
    m_file = std::fopen(m_fileName.getChars(), "wb");
    if (m_file == nullptr) {
        return false;
    }

    std::time_t now = std::time(nullptr);
    std::tm localTime{};
    localtime_r(&now, &localTime);
    char line[64];
    const std::size_t length = formatDateLine(localTime, line, sizeof(line));
    std::fwrite(line, 1, length, m_file);
    std::fflush(m_file);
    return true;
}

void Logger::writeToFile(const char* text, bool endLine)
{
    // An unopenable file costs only the file output; every write tries again.
    if (!openFile()) {
        return;
    }
    std::fputs(text, m_file);
    if (endLine) {
        std::fputs("\r\n", m_file);
    }
    std::fflush(m_file);
}

std::size_t Logger::formatDateLine(const std::tm& localTime, char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    char minutes[16];
    std::snprintf(minutes, sizeof(minutes), "%02d", localTime.tm_min);
    const int written = std::snprintf(buffer, size, "%d.%d.%d [%d:%s]%s", localTime.tm_mday,
                                      localTime.tm_mon + 1, localTime.tm_year + 1900,
                                      localTime.tm_hour, minutes, "\r\n");
    if (written < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<std::size_t>(written) < size ? static_cast<std::size_t>(written) : size - 1;
}

qz::string::TemporaryHeapString Logger::makeLogFileName(const char* logFolder, int logNumber)
{
    qz::string::TemporaryHeapString name;
    if (logFolder != nullptr && logFolder[0] != '\0') {
        name.appendText(logFolder);
        if (logFolder[std::strlen(logFolder) - 1] != '/') {
            name.appendChar('/');
        }
    }
    name.appendText(LOG_FILE_BASE_NAME);
    if (logNumber >= 2) {
        char number[16];
        std::snprintf(number, sizeof(number), "_%d", logNumber);
        name.appendText(number);
    }
    name.appendText(LOG_FILE_EXTENSION);
    return name;
}

} // namespace qz::sys
