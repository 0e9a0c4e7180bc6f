#pragma once

#include "qz/net/INetLogger.h"

namespace qz::engine::base::errortag::util {

/// The logger the application hands to the rest of the engine in place of its file logger,
/// so that messages could become error tags. Error tags are switched off: every call goes
/// through unchanged to the wrapped logger. Holds nothing that changes; any thread may call
/// it.
class TaggingLogger : public qz::net::INetLogger
{
public:
    /// wrapped is not owned and must outlive the tagging logger.
    explicit TaggingLogger(qz::sys::ILogger* wrapped) : wrapped_(wrapped) {}

    TaggingLogger(const TaggingLogger&) = delete;
    TaggingLogger& operator=(const TaggingLogger&) = delete;

    void debug(const char* source, const char* text1, const char* text2 = nullptr, const char* text3 = nullptr,
               const char* text4 = nullptr, const char* text5 = nullptr) override;
    void info(const char* source, const char* text1, const char* text2 = nullptr, const char* text3 = nullptr,
              const char* text4 = nullptr, const char* text5 = nullptr) override;
    void warning(const char* source, const char* text1, const char* text2 = nullptr, const char* text3 = nullptr,
                 const char* text4 = nullptr, const char* text5 = nullptr) override;
    void error(const char* source, const char* text1, const char* text2 = nullptr, const char* text3 = nullptr,
               const char* text4 = nullptr, const char* text5 = nullptr) override;
    void debugText(const char* ignored, const char* text) override;
    void setLogLevel(int threshold) override;
    void setListenerLogLevel(int threshold) override;
    void setListener(qz::sys::ILoggerListener* listener) override;
    void deliverQueuedMessages() override;

    qz::sys::ILogger* getWrappedLogger() const { return wrapped_; }

private:
    qz::sys::ILogger* wrapped_;
};

} // namespace qz::engine::base::errortag::util
