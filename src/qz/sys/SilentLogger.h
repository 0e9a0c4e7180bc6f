#pragma once

#include "qz/sys/ILogger.h"

namespace qz::sys {

/// A logger that swallows every message: for runs whose warnings are expected by the
/// thousand (benchmarks, fuzzing) and would only cost time.
class SilentLogger : public ILogger
{
public:
    void debug(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void info(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void warning(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void error(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void debugText(const char*, const char*) override {}
    void setLogLevel(int) override {}
    void setListenerLogLevel(int) override {}
    void setListener(ILoggerListener*) override {}
    void deliverQueuedMessages() override {}
};

} // namespace qz::sys
