#pragma once

namespace qz::sys {

/// Receives the messages of a logger; called only on the thread that attaches it or
/// asks for delivery, while the logger's lock is held.
class ILoggerListener
{
public:
    virtual ~ILoggerListener() = default;

    /// text is the message alone, without level prefix or source; level is 1 (error) to 4 (debug).
    virtual void onLogMessage(const char* text, int level) = 0;
};

} // namespace qz::sys
