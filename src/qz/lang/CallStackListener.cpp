#include "qz/lang/CallStackListener.h"

#include "qz/lang/ListenerArray.h"

namespace qz::lang {

namespace {

// Never destroyed: calls and heap operations are reported until the very end of the
// process, after static destructors have begun.
ListenerArray<CallStackListener>& listeners()
{
    static auto* array = new ListenerArray<CallStackListener>();
    return *array;
}

} // namespace

bool addCallStackListener(CallStackListener* listener)
{
    return listeners().add(listener);
}

void removeCallStackListener(CallStackListener* listener)
{
    listeners().remove(listener);
}

void notifyEnterCall(const void* function, const void* callSite)
{
    listeners().forEach([&](CallStackListener* listener) { listener->enterCall(function, callSite); });
}

void notifyLeaveCall()
{
    listeners().forEach([](CallStackListener* listener) { listener->leaveCall(); });
}

} // namespace qz::lang
