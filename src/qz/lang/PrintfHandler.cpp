#include "qz/lang/PrintfHandler.h"

#include "qz/lang/ICharacterOutputReceiver.h"
#include "qz/lang/SingletonsHolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qz::lang {

namespace {

constexpr std::size_t debuggerStackBufferSize = 65535;
constexpr std::size_t receiverStackBufferSize = 2048;

// Debugger output: standard error, written in one piece so that lines from several
// threads do not interleave mid-text.
void outputToDebugger(const char* text, std::size_t length)
{
    std::fwrite(text, 1, length, stderr);
}

int measure(const char* format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    return length;
}

int formatInto(char* buffer, std::size_t size, const char* format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(buffer, size, format, copy);
    va_end(copy);
    return length;
}

} // namespace

PrintfHandler* PrintfHandler::getInstance()
{
    static PrintfHandler* instance = nullptr;
    return getSingleton(instance);
}

bool PrintfHandler::addReceiver(ICharacterOutputReceiver* receiver)
{
    if (receiverCount_ >= maxReceivers) {
        return false;
    }
    receivers_[receiverCount_++] = receiver;
    return true;
}

bool PrintfHandler::removeReceiver(ICharacterOutputReceiver* receiver)
{
    for (std::uint32_t i = 0; i < receiverCount_; ++i) {
        if (receivers_[i] == receiver) {
            receivers_[i] = receivers_[receiverCount_ - 1];
            receivers_[--receiverCount_] = nullptr;
            return true;
        }
    }
    return false;
}

void PrintfHandler::printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vprintf(format, arguments);
    va_end(arguments);
}

void PrintfHandler::vprintf(const char* format, va_list arguments)
{
    const int measured = measure(format, arguments);
    if (measured < 0) {
        return;
    }
    const std::size_t length = static_cast<std::size_t>(measured);
    {
        char stackBuffer[debuggerStackBufferSize];
        char* buffer = stackBuffer;
        if (length + 1 >= sizeof(stackBuffer)) {
            buffer = static_cast<char*>(std::malloc(length + 1));
        }
        if (buffer != nullptr) {
            const int written = formatInto(buffer, length + 1, format, arguments);
            if (written >= 0) {
                outputToDebugger(buffer, std::min(length, static_cast<std::size_t>(written)));
            }
            if (buffer != stackBuffer) {
                std::free(buffer);
            }
        }
    }

    const int remeasured = measure(format, arguments);
    std::fflush(stdout);
    if (receiverCount_ == 0 || remeasured < 0) {
        return;
    }

    const std::size_t receiverLength = static_cast<std::size_t>(remeasured);
    char stackBuffer[receiverStackBufferSize];
    char* buffer = stackBuffer;
    if (receiverLength >= sizeof(stackBuffer)) {
        buffer = static_cast<char*>(std::malloc(receiverLength + 1));
        if (buffer == nullptr) {
            return;
        }
    }
    const int written = formatInto(buffer, receiverLength + 1, format, arguments);
    if (written >= 0) {
        if (static_cast<std::size_t>(written) != receiverLength) {
            std::fputs("Epic fail. Different sizes", stdout);
        }
        // Never hand on more than the buffer holds, whatever the second pass answered.
        const std::size_t handed = std::min(receiverLength, static_cast<std::size_t>(written));
        for (std::uint32_t i = 0; i < receiverCount_; ++i) {
            receivers_[i]->receive(buffer, static_cast<std::uint32_t>(handed));
        }
    }
    if (buffer != stackBuffer) {
        std::free(buffer);
    }
}

} // namespace qz::lang
