#include "platform/window/MessageHook.h"

#include <atomic>

namespace qz::platform::window {

namespace {
// Written by the input handler on the input module's thread, read by the pump on the main
// thread.
std::atomic<MessageHook::Function> g_hook{nullptr};
} // namespace

void MessageHook::install(Function function)
{
    g_hook.store(function, std::memory_order_release);
}

MessageHook::Function MessageHook::installed()
{
    return g_hook.load(std::memory_order_acquire);
}

int MessageHook::call(void* window, const Message& message)
{
    const Function function = installed();
    return function != nullptr ? function(window, message) : -1;
}

} // namespace qz::platform::window
