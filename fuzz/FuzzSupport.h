#pragma once

#include "qz/sys/ILogger.h"

namespace qz::fuzz {

/// Swallows every message: fuzzed inputs make the readers complain on nearly every run.
class SilentLogger : public qz::sys::ILogger
{
public:
    void debug(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void info(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void warning(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void error(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void debugText(const char*, const char*) override {}
    void setLogLevel(int) override {}
    void setListenerLogLevel(int) override {}
    void setListener(qz::sys::ILoggerListener*) override {}
    void deliverQueuedMessages() override {}
};

} // namespace qz::fuzz
