#pragma once

namespace qz::platform::window {

struct Message;

/// The render window's one process-wide message hook slot. The window procedure offers each
/// message to the installed hook first; a result of 0 means the hook consumed the message,
/// -1 that the procedure goes on with it.
class MessageHook
{
public:
    using Function = int (*)(void* window, const Message& message);

    /// Fills the slot (null empties it); the previous function is replaced.
    static void install(Function function);
    /// The installed function, or null.
    static Function installed();
    /// Offers a message to the installed function; -1 when the slot is empty.
    static int call(void* window, const Message& message);
};

} // namespace qz::platform::window
