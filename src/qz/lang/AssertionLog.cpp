#include "qz/lang/AssertionLog.h"

#include "qz/sys/MessagePump.h"
#include "qz/sys/StackTrace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace qz::lang {

namespace {

constexpr std::size_t stackTraceBufferSize = 8100;

std::atomic<bool> assertsSetUp{false};
std::atomic<bool> logAsserts{false};

std::mutex& fileNameLock()
{
    static std::mutex lock;
    return lock;
}

std::string& fileName()
{
    static std::string name = "log/assert.log";
    return name;
}

void vappendToAssertLog(const char* format, va_list arguments)
{
    std::lock_guard<std::mutex> guard(fileNameLock());
    std::FILE* file = std::fopen(fileName().c_str(), "a");
    if (file == nullptr) {
        return;
    }
    std::vfprintf(file, format, arguments);
    std::fclose(file);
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
    std::lock_guard<std::mutex> guard(fileNameLock());
    fileName() = name;
}

const char* getAssertLogFileName()
{
    std::lock_guard<std::mutex> guard(fileNameLock());
    return fileName().c_str();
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
