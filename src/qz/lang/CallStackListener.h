#pragma once

namespace qz::lang {

/// Told of every instrumented call entered and left (the profiler implements it).
class CallStackListener
{
public:
    virtual ~CallStackListener() = default;
    /// The two words identify the call (the function and its call site).
    virtual void enterCall(const void* function, const void* callSite) = 0;
    virtual void leaveCall() = 0;
};

/// Registers a listener (the list grows by one entry); false when the list cannot grow.
/// The lists change only while the profiler is set up or torn down, never while notifying.
bool addCallStackListener(CallStackListener* listener);

/// Empties every entry holding the listener (the list never shrinks).
void removeCallStackListener(CallStackListener* listener);

/// Calls enterCall on every registered listener in order.
void notifyEnterCall(const void* function, const void* callSite);

/// Calls leaveCall on every registered listener in order.
void notifyLeaveCall();

} // namespace qz::lang
