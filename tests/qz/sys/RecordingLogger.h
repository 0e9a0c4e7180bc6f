#pragma once

#include "qz/sys/ILogger.h"

#include <string>
#include <vector>

namespace qz::sys::test {

/// A logger for tests: keeps every warning and error as "source - text", the text pieces
/// joined; debug and info messages are dropped.
class RecordingLogger : public qz::sys::ILogger
{
public:
    void debug(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void info(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void warning(const char* source, const char* t1, const char* t2, const char* t3, const char* t4,
                 const char* t5) override
    {
        keep(source, t1, t2, t3, t4, t5);
    }
    void error(const char* source, const char* t1, const char* t2, const char* t3, const char* t4,
               const char* t5) override
    {
        keep(source, t1, t2, t3, t4, t5);
    }
    void debugText(const char*, const char*) override {}
    void setLogLevel(int) override {}
    void setListenerLogLevel(int) override {}
    void setListener(qz::sys::ILoggerListener*) override {}
    void deliverQueuedMessages() override {}

    std::vector<std::string> lines;

private:
    void keep(const char* source, const char* t1, const char* t2, const char* t3, const char* t4, const char* t5)
    {
        std::string line = std::string(source != nullptr ? source : "(null)") + " - ";
        for (const char* part : {t1, t2, t3, t4, t5})
            if (part != nullptr)
                line += part;
        lines.push_back(line);
    }
};

} // namespace qz::sys::test
