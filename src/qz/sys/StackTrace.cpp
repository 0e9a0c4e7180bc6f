#include "qz/sys/StackTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <unistd.h>

namespace qz::sys {

namespace {

constexpr int maxFrames = 50;
// This function and its caller (the assertion or crash reporter) are left out.
constexpr int skippedFrames = 2;

/// Appends text at the end of buffer without passing its size; answers false once full.
bool appendText(char* buffer, std::size_t bufferSize, std::size_t& used, const char* text)
{
    const std::size_t length = std::strlen(text);
    const std::size_t room = bufferSize - 1 - used;
    const std::size_t taken = length < room ? length : room;
    std::memcpy(buffer + used, text, taken);
    used += taken;
    buffer[used] = '\0';
    return taken == length;
}

/// "module(mangled+0x1f) [0x...]" becomes "module(demangled+0x1f) [0x...]" when the
/// symbol demangles; otherwise the line stays as the C library wrote it.
void formatFrame(const char* symbol, char* line, std::size_t lineSize)
{
    const char* open = std::strchr(symbol, '(');
    const char* plus = open != nullptr ? std::strchr(open, '+') : nullptr;
    if (open != nullptr && plus != nullptr && plus > open + 1) {
        char mangled[512];
        const std::size_t length = static_cast<std::size_t>(plus - open - 1);
        if (length < sizeof(mangled)) {
            std::memcpy(mangled, open + 1, length);
            mangled[length] = '\0';
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
            if (status == 0 && demangled != nullptr) {
                std::snprintf(line, lineSize, "%.*s(%s%s\n", static_cast<int>(open - symbol), symbol, demangled, plus);
                std::free(demangled);
                return;
            }
            std::free(demangled);
        }
    }
    std::snprintf(line, lineSize, "%s\n", symbol);
}

} // namespace

void appendStackTrace(char* buffer, std::size_t bufferSize)
{
    if (buffer == nullptr || bufferSize == 0) {
        return;
    }
    std::size_t used = strnlen(buffer, bufferSize);
    if (used >= bufferSize) {
        // Not terminated within its size: nothing can be appended safely.
        buffer[bufferSize - 1] = '\0';
        return;
    }

    void* frames[maxFrames + skippedFrames];
    const int captured = backtrace(frames, maxFrames + skippedFrames);
    if (captured <= skippedFrames) {
        return;
    }
    char** symbols = backtrace_symbols(frames + skippedFrames, captured - skippedFrames);
    if (symbols == nullptr) {
        return;
    }
    if (appendText(buffer, bufferSize, used, "Stack trace:\n")) {
        char line[1024];
        for (int i = 0; i < captured - skippedFrames; ++i) {
            formatFrame(symbols[i], line, sizeof(line));
            if (!appendText(buffer, bufferSize, used, line)) {
                break;
            }
        }
    }
    std::free(symbols);
}

void writeStackTrace(int descriptor)
{
    if (descriptor < 0) {
        return;
    }
    void* frames[maxFrames + skippedFrames];
    const int captured = backtrace(frames, maxFrames + skippedFrames);
    if (captured <= skippedFrames) {
        return;
    }
    static const char heading[] = "Stack trace:\n";
    if (write(descriptor, heading, sizeof(heading) - 1) != static_cast<ssize_t>(sizeof(heading) - 1)) {
        return;
    }
    backtrace_symbols_fd(frames + skippedFrames, captured - skippedFrames, descriptor);
}

} // namespace qz::sys
