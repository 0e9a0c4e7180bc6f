#include "platform/crash/ForkedChild.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qz::platform::crash::test {

ChildEnd runInChild(const std::function<void()>& body, int timeoutMs)
{
    ChildEnd end;
    const pid_t child = fork();
    if (child < 0) {
        return end;
    }
    if (child == 0) {
        body();
        _exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    end.finished = true;
    if (WIFEXITED(status)) {
        end.exited = true;
        end.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signalNumber = WTERMSIG(status);
    }
    return end;
}

bool diedOfFault(const ChildEnd& end, int signalNumber)
{
    if (end.finished && !end.exited && end.signalNumber == signalNumber) {
        return true;
    }
    // A sanitizer's handler, installed before ours, reports the fault and exits with the
    // sanitizer's exit code.
#if defined(__SANITIZE_ADDRESS__)
    return end.finished && end.exited && end.exitCode == 1;
#elif defined(__SANITIZE_THREAD__)
    return end.finished && end.exited && end.exitCode == 66;
#else
    return false;
#endif
}

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/qz-crash-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
        path_ = pattern;
    }
}

TempFolder::~TempFolder()
{
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

#define QZ_UNCHECKED __attribute__((noinline, no_sanitize("address", "undefined")))

QZ_UNCHECKED void dereferenceNull()
{
    const volatile int* volatile pointer = nullptr;
    const int value = *pointer;
    (void)value;
}

QZ_UNCHECKED void dereferenceNullOneCallDeeper()
{
    dereferenceNull();
    // Keeps the call from becoming a jump, so this frame stays on the stack.
    asm volatile("" ::: "memory");
}

QZ_UNCHECKED void divideByZero()
{
    volatile int dividend = 1;
    volatile int zero = 0;
    volatile int quotient = dividend / zero;
    (void)quotient;
}

void executeIllegalInstruction()
{
    __builtin_trap();
}

QZ_UNCHECKED void readPastMappedFile(const std::string& folder)
{
    const std::string path = folder + "/empty.bin";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    if (page == MAP_FAILED) {
        return;
    }
    const volatile char* bytes = static_cast<const volatile char*>(page);
    const char value = bytes[0];
    (void)value;
}

namespace {

volatile bool keepRecursing = true;

QZ_UNCHECKED std::uintptr_t recurse(std::uintptr_t depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (!keepRecursing) {
        return frame[0];
    }
    return recurse(depth + 1) + frame[0];
}

} // namespace

void overflowStack()
{
    recurse(0);
}

} // namespace qz::platform::crash::test
