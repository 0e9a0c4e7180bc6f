#pragma once

#include <functional>
#include <string>

namespace qz::platform::crash::test {

/// How a forked child ended.
struct ChildEnd
{
    /// False when it did not end within the time-out (it was then killed).
    bool finished = false;
    bool exited = false;
    int exitCode = -1;
    int signalNumber = 0;
};

/// Runs body in a forked child (which ends with exit code 0 if body returns) and waits
/// for it at most timeoutMs.
ChildEnd runInChild(const std::function<void()>& body, int timeoutMs = 20000);

/// The child died of the fault: killed by the signal, or, where a sanitizer's own handler
/// took the fault after ours, ended by its report.
bool diedOfFault(const ChildEnd& end, int signalNumber);

/// A folder under /tmp, removed with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// The whole file, or "" when it cannot be read.
std::string readFile(const std::string& path);

// Real processor faults, made where neither sanitizer steps in first.
/// SIGSEGV: a load through a null pointer.
void dereferenceNull();
/// The same fault reached through one more call, so that its stack differs.
void dereferenceNullOneCallDeeper();
/// SIGFPE: an integer division by zero.
void divideByZero();
/// SIGILL.
void executeIllegalInstruction();
/// SIGBUS: a read of a mapped page past the end of its file (made in folder).
void readPastMappedFile(const std::string& folder);
/// SIGSEGV on the end of the stack.
void overflowStack();

} // namespace qz::platform::crash::test
