#pragma once

#include "platform/phys/EngineHooks.h"

#include <mutex>
#include <string>
#include <vector>

namespace qz::sys {
class ILogger;
}

namespace qz::physics {

/// Writes the physics library's reports into the application log with the source
/// "PhysicsModule": code 1 as information, any other code as an error. While reports are
/// deferred (during a simulation step, when workers may report) they are only queued; the
/// flush writes the errors first, then the information. Any thread may report.
class PhysicsModuleLogger : public qz::platform::phys::ErrorSink
{
public:
    explicit PhysicsModuleLogger(qz::sys::ILogger* logger = nullptr) : m_logger(logger) {}

    void setLogger(qz::sys::ILogger* logger);
    /// Clearing the flag flushes what was queued.
    void setDeferred(bool deferred);

    /// Queues "message (code) at file:line" and flushes unless deferred.
    void report(int code, const char* text, const char* file, int line) override;

    /// The text of a report.
    static std::string format(int code, const char* text, const char* file, int line);

private:
    void flushLocked();

    std::mutex m_lock;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_information;
    bool m_deferred = false;
    qz::sys::ILogger* m_logger;
};

} // namespace qz::physics
