#include "qz/lang/AssertionLog.h"

#include "qz/sys/MessagePump.h"
#include "qz/sys/StackTrace.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace qz::lang {

namespace {

constexpr std::size_t stackTraceBufferSize = 8100;

std::atomic<bool> assertsSetUp{false};
std::atomic<bool> logAsserts{false};

// Crash reports read the name without a lock: a name once set is never freed, so a
// reader holding an older one still holds a valid text. The names set stay chained
// together, reachable for the whole run.
struct SetName
{
    const SetName* previous;
    char text[1];
};
std::atomic<const SetName*> setNames{nullptr};
std::atomic<const char*> currentFileName{"log/assert.log"};

// Keeps writers from interleaving their entries. A plain mutex that a crash report only
// tries for a short time: the faulting thread may hold it forever.
pthread_mutex_t writeLock = PTHREAD_MUTEX_INITIALIZER;

// How long a crash report waits for another writer before writing beside it.
constexpr int crashLockAttempts = 20;
constexpr long crashLockPauseNanoseconds = 1000 * 1000;

void vappendToAssertLog(const char* format, va_list arguments)
{
    pthread_mutex_lock(&writeLock);
    if (std::FILE* file = std::fopen(currentFileName.load(), "a")) {
        std::vfprintf(file, format, arguments);
        std::fclose(file);
    }
    pthread_mutex_unlock(&writeLock);
}

} // namespace

void assertionFailed(const char* expression, const char* file, int line)
{
    if (!assertsSetUp.load()) {
        qz::sys::pumpPendingMessages();
        return;
    }
    if (!logAsserts.load()) {
        return;
    }
    appendToAssertLog("Assertion failed: %s (%s, %d)\n", expression != nullptr ? expression : "",
                      file != nullptr ? file : "", line);
    char trace[stackTraceBufferSize];
    trace[0] = '\0';
    qz::sys::appendStackTrace(trace, sizeof(trace));
    appendToAssertLog("%s", trace);
}

void appendToAssertLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vappendToAssertLog(format, arguments);
    va_end(arguments);
}

void setAssertLogFileName(const char* name)
{
    if (name == nullptr) {
        return;
    }
    const std::size_t length = std::strlen(name);
    auto* copy = static_cast<SetName*>(std::malloc(sizeof(SetName) + length));
    if (copy == nullptr) {
        return;
    }
    std::memcpy(copy->text, name, length + 1);
    copy->previous = setNames.load();
    while (!setNames.compare_exchange_weak(copy->previous, copy)) {
    }
    currentFileName.store(copy->text);
}

const char* getAssertLogFileName()
{
    return currentFileName.load();
}

CrashLogAppender::CrashLogAppender()
{
    for (int attempt = 0; attempt < crashLockAttempts && !locked_; ++attempt) {
        locked_ = pthread_mutex_trylock(&writeLock) == 0;
        if (!locked_) {
            const timespec pause{0, crashLockPauseNanoseconds};
            nanosleep(&pause, nullptr);
        }
    }
    // Appending through a descriptor of its own: even where the lock's holder is stuck
    // halfway through its entry, the report lands after what it wrote.
    descriptor_ = open(currentFileName.load(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

CrashLogAppender::~CrashLogAppender()
{
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
    if (locked_) {
        pthread_mutex_unlock(&writeLock);
    }
}

void CrashLogAppender::write(const char* text) const
{
    if (descriptor_ < 0 || text == nullptr) {
        return;
    }
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(descriptor_, text, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void setAssertsSetUp(bool on)
{
    assertsSetUp.store(on);
}

bool isAssertsSetUp()
{
    return assertsSetUp.load();
}

void setLogAsserts(bool on)
{
    logAsserts.store(on);
}

bool isLogAsserts()
{
    return logAsserts.load();
}

} // namespace qz::lang
