#pragma once

namespace qz::sys {

class ILoggerListener;

/// Message levels: a lower number is more severe. A message of level N passes a
/// threshold T when T >= N, so 0 lets nothing pass and 4 lets everything pass.
constexpr int LOG_LEVEL_ERROR = 1;
constexpr int LOG_LEVEL_WARNING = 2;
constexpr int LOG_LEVEL_INFO = 3;
constexpr int LOG_LEVEL_DEBUG = 4;

/// The engine's logging interface. The source is as a rule the full method name; the
/// message is text1 followed by the non-null ones of text2 to text5. The logger keeps
/// none of the texts after a call returns.
class ILogger
{
public:
    virtual ~ILogger() = default;

    virtual void debug(const char* source, const char* text1, const char* text2 = nullptr,
                       const char* text3 = nullptr, const char* text4 = nullptr,
                       const char* text5 = nullptr) = 0;
    virtual void info(const char* source, const char* text1, const char* text2 = nullptr,
                      const char* text3 = nullptr, const char* text4 = nullptr,
                      const char* text5 = nullptr) = 0;
    virtual void warning(const char* source, const char* text1, const char* text2 = nullptr,
                         const char* text3 = nullptr, const char* text4 = nullptr,
                         const char* text5 = nullptr) = 0;
    virtual void error(const char* source, const char* text1, const char* text2 = nullptr,
                       const char* text3 = nullptr, const char* text4 = nullptr,
                       const char* text5 = nullptr) = 0;

    /// A debug message without a source; the first argument is not used.
    virtual void debugText(const char* ignored, const char* text) = 0;

    /// Sets the threshold that gates every message, for the file and the listener alike.
    virtual void setLogLevel(int threshold) = 0;
    /// Sets the second threshold, for what the attached listener receives.
    virtual void setListenerLogLevel(int threshold) = 0;
    /// Attaches a listener (null detaches) and replays to it the messages kept so far.
    virtual void setListener(ILoggerListener* listener) = 0;
    /// Hands the queued messages to the listener, on the calling thread.
    virtual void deliverQueuedMessages() = 0;
};

} // namespace qz::sys
