#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qz::platform::sys {

/// One running process as the process list sees it.
struct ProcessEntry
{
    int pid = 0;
    /// The base name of the process's program file ("Velan1", "sleep").
    std::string exeName;
    /// When the process started, in 100-nanosecond units since 1 January 1601 (UTC).
    std::uint64_t startTime = 0;
};

/// How a child process ended.
struct ExitStatus
{
    /// True when the child ended by itself (not by a signal) and was waited for.
    bool exited = false;
    /// Its exit code when exited, else -1.
    int code = -1;
    /// The signal that ended it, else 0.
    int signal = 0;

    bool succeeded() const { return exited && code == 0; }
};

/// Where a child's standard output and error go. Its standard input is always empty.
enum class ChildOutput
{
    /// The engine's own output and error.
    Inherit,
    /// One pipe for both, kept by the Child (up to maxCapturedOutput bytes).
    Capture,
    /// Thrown away.
    Discard,
};

/// A started child process. Dropping it without wait() leaves the child running (a
/// capturing child loses its output pipe); it is reaped in the background when it ends.
class Child
{
public:
    /// Captured bytes beyond this are read and dropped, so a chatty child cannot fill memory.
    static constexpr std::size_t maxCapturedOutput = 1u << 20;

    virtual ~Child() = default;

    virtual int pid() const = 0;
    /// Waits without time limit for the child to end (having read all captured output first)
    /// and answers how it ended. Later calls answer the same.
    virtual ExitStatus wait() = 0;
    /// The captured standard output and error; complete once wait() has returned.
    virtual const std::string& output() const = 0;
    /// Ends the child at once (SIGKILL) unless it was already waited for.
    virtual void terminate() = 0;
};

/// Running processes: the list, instance counting and starting programs.
class Processes
{
public:
    virtual ~Processes() = default;

    /// Every process whose program can be read (others' processes usually cannot).
    virtual std::vector<ProcessEntry> list() = 0;
    /// One process's entry; false when it does not exist or cannot be read.
    virtual bool describe(int pid, ProcessEntry& entry) = 0;
    virtual int currentPid() = 0;
    /// Starts argv[0] (searched in PATH when it has no '/') with exactly these arguments,
    /// never through a shell, in folder (null: the engine's current folder; a relative
    /// argv[0] with a '/' is found from there); the child gets an empty standard input and
    /// none of the engine's other files. Null when it cannot be started, also when folder
    /// cannot be entered. Serves the run-time compiler's build steps.
    virtual std::unique_ptr<Child> spawnIn(const char* folder, const std::vector<std::string>& argv,
                                           ChildOutput output) = 0;
    /// spawnIn the engine's current folder. Serves the system helpers' program runner and
    /// starter and script compiling.
    std::unique_ptr<Child> spawn(const std::vector<std::string>& argv, ChildOutput output)
    {
        return spawnIn(nullptr, argv, output);
    }

    /// 1 + the number of other processes of pid's program name (compared without regard to
    /// case) that started earlier, copies started at the same time ordered by process id;
    /// 0 when pid's own entry cannot be read. Serves
    /// the log number and the single-instance rule.
    int instanceNumberOf(int pid);
    /// instanceNumberOf(currentPid()).
    int instanceNumber() { return instanceNumberOf(currentPid()); }
    /// The number of processes whose program name equals exeName without regard to case.
    int countNamed(const char* exeName);

    /// Compares program names the way the process list does: without regard to ASCII case.
    static bool sameExeName(const std::string& a, const char* b);

    /// The back end in use: the installed one, else the POSIX one.
    static Processes& current();
    /// Installs a back end (null: back to the POSIX one); not owned.
    static void install(Processes* backEnd);
};

/// Flushes the C library's open streams (the log files among them) and ends the process
/// at once with code, running no destructors or exit handlers.
[[noreturn]] void exitNow(int code);

} // namespace qz::platform::sys
