#include "platform/sys/PosixProcesses.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qz::platform::sys {

namespace {

// Seconds between 1 January 1601 and 1 January 1970, the two epochs of start times.
constexpr std::uint64_t epochDifferenceSeconds = 11644473600ull;
constexpr std::uint64_t unitsPerSecond = 10000000ull;

/// Reads a small /proc file whole; false when it cannot be read.
bool readSmallFile(const char* path, char* buffer, std::size_t size)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t used = 0;
    while (used + 1 < size) {
        const ssize_t n = read(fd, buffer + used, size - 1 - used);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    close(fd);
    buffer[used] = '\0';
    return used > 0;
}

/// The boot time from /proc/stat, in seconds since 1970.
bool readBootTime(std::uint64_t& seconds)
{
    FILE* file = std::fopen("/proc/stat", "re");
    if (file == nullptr) {
        return false;
    }
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof(line), file) != nullptr) {
        unsigned long long value = 0;
        if (std::sscanf(line, "btime %llu", &value) == 1) {
            seconds = value;
            found = true;
        }
    }
    std::fclose(file);
    return found;
}

/// The start of the process in clock ticks after boot: field 22 of /proc/<pid>/stat.
/// The program name (field 2) may hold blanks and parentheses, so fields are counted
/// from its closing parenthesis, the last one of the line.
bool readStartTicks(int pid, std::uint64_t& ticks)
{
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/%d/stat", pid);
    char text[1024];
    if (!readSmallFile(path, text, sizeof(text))) {
        return false;
    }
    const char* field = std::strrchr(text, ')');
    if (field == nullptr) {
        return false;
    }
    ++field;
    // Fields 3 to 21 come before the start time.
    for (int skipped = 0; skipped < 19; ++skipped) {
        while (*field == ' ') {
            ++field;
        }
        while (*field != ' ' && *field != '\0') {
            ++field;
        }
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(field, &end, 10);
    if (end == field || errno != 0) {
        return false;
    }
    ticks = value;
    return true;
}

/// The base name of the process's program file. Fails for processes this user may not
/// inspect and for kernel threads, which have no program file.
bool readExeName(int pid, std::string& name)
{
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/%d/exe", pid);
    char target[PATH_MAX];
    const ssize_t length = readlink(path, target, sizeof(target));
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(target)) {
        return false;
    }
    std::string full(target, static_cast<std::size_t>(length));
    // A program replaced on disk while running keeps its name with this mark.
    static const std::string deletedMark = " (deleted)";
    if (full.size() > deletedMark.size() &&
        full.compare(full.size() - deletedMark.size(), deletedMark.size(), deletedMark) == 0) {
        full.resize(full.size() - deletedMark.size());
    }
    const std::size_t slash = full.rfind('/');
    name = slash == std::string::npos ? full : full.substr(slash + 1);
    return !name.empty();
}

bool describeWithBootTime(int pid, std::uint64_t bootSeconds, ProcessEntry& entry)
{
    std::uint64_t ticks = 0;
    std::string name;
    if (!readExeName(pid, name) || !readStartTicks(pid, ticks)) {
        return false;
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) {
        return false;
    }
    const std::uint64_t perSecond = static_cast<std::uint64_t>(ticksPerSecond);
    entry.pid = pid;
    entry.exeName = std::move(name);
    entry.startTime = (bootSeconds + epochDifferenceSeconds) * unitsPerSecond + ticks / perSecond * unitsPerSecond +
                      ticks % perSecond * unitsPerSecond / perSecond;
    return true;
}

class PosixChild : public Child
{
public:
    PosixChild(pid_t pid, int outputFd) : m_pid(pid), m_outputFd(outputFd) {}

    ~PosixChild() override
    {
        if (m_waited) {
            return;
        }
        closeOutput();
        // Nobody waits for this child any more: reap it when it ends so it leaves no zombie.
        const pid_t pid = m_pid;
        try {
            std::thread([pid] {
                int status = 0;
                while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        } catch (...) {
            // Without a thread the child stays a zombie until the engine ends; nothing worse.
        }
    }

    PosixChild(const PosixChild&) = delete;
    PosixChild& operator=(const PosixChild&) = delete;

    int pid() const override { return m_pid; }

    ExitStatus wait() override
    {
        if (m_waited) {
            return m_status;
        }
        readAllOutput();
        int status = 0;
        pid_t result = 0;
        do {
            result = waitpid(m_pid, &status, 0);
        } while (result < 0 && errno == EINTR);
        if (result == m_pid) {
            if (WIFEXITED(status)) {
                m_status.exited = true;
                m_status.code = WEXITSTATUS(status);
            } else if (WIFSIGNALED(status)) {
                m_status.signal = WTERMSIG(status);
            }
        }
        m_waited = true;
        return m_status;
    }

    const std::string& output() const override { return m_output; }

    void terminate() override
    {
        if (!m_waited) {
            kill(m_pid, SIGKILL);
        }
    }

private:
    void readAllOutput()
    {
        if (m_outputFd < 0) {
            return;
        }
        char chunk[4096];
        for (;;) {
            const ssize_t n = read(m_outputFd, chunk, sizeof(chunk));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            const std::size_t room = maxCapturedOutput - m_output.size();
            m_output.append(chunk, static_cast<std::size_t>(n) < room ? static_cast<std::size_t>(n) : room);
        }
        closeOutput();
    }

    void closeOutput()
    {
        if (m_outputFd >= 0) {
            close(m_outputFd);
            m_outputFd = -1;
        }
    }

    pid_t m_pid;
    int m_outputFd;
    bool m_waited = false;
    ExitStatus m_status;
    std::string m_output;
};

/// posix_spawn's file actions and attributes, released on every path.
struct SpawnSetup
{
    SpawnSetup()
    {
        actionsReady = posix_spawn_file_actions_init(&actions) == 0;
        attributesReady = posix_spawnattr_init(&attributes) == 0;
    }
    ~SpawnSetup()
    {
        if (actionsReady) {
            posix_spawn_file_actions_destroy(&actions);
        }
        if (attributesReady) {
            posix_spawnattr_destroy(&attributes);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    bool actionsReady = false;
    bool attributesReady = false;
};

} // namespace

std::vector<ProcessEntry> PosixProcesses::list()
{
    std::vector<ProcessEntry> processes;
    std::uint64_t bootSeconds = 0;
    if (!readBootTime(bootSeconds)) {
        return processes;
    }
    DIR* folder = opendir("/proc");
    if (folder == nullptr) {
        return processes;
    }
    while (const dirent* item = readdir(folder)) {
        char* end = nullptr;
        const long pid = std::strtol(item->d_name, &end, 10);
        if (end == item->d_name || *end != '\0' || pid <= 0 || pid > INT_MAX) {
            continue;
        }
        ProcessEntry entry;
        if (describeWithBootTime(static_cast<int>(pid), bootSeconds, entry)) {
            processes.push_back(std::move(entry));
        }
    }
    closedir(folder);
    return processes;
}

bool PosixProcesses::describe(int pid, ProcessEntry& entry)
{
    std::uint64_t bootSeconds = 0;
    return pid > 0 && readBootTime(bootSeconds) && describeWithBootTime(pid, bootSeconds, entry);
}

int PosixProcesses::currentPid()
{
    return static_cast<int>(getpid());
}

std::unique_ptr<Child> PosixProcesses::spawnIn(const char* folder, const std::vector<std::string>& argv,
                                               ChildOutput output)
{
    if (argv.empty() || argv[0].empty()) {
        return nullptr;
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) {
        // An embedded zero would silently cut the argument the child sees.
        if (argument.find('\0') != std::string::npos) {
            return nullptr;
        }
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    SpawnSetup setup;
    if (!setup.actionsReady || !setup.attributesReady) {
        return nullptr;
    }
    int pipeEnds[2] = {-1, -1};
    if (output == ChildOutput::Capture && pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return nullptr;
    }
    bool ready = posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0) == 0;
    if (output == ChildOutput::Capture) {
        ready = ready && posix_spawn_file_actions_adddup2(&setup.actions, pipeEnds[1], 1) == 0 &&
                posix_spawn_file_actions_adddup2(&setup.actions, pipeEnds[1], 2) == 0;
    } else if (output == ChildOutput::Discard) {
        ready = ready && posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
                posix_spawn_file_actions_adddup2(&setup.actions, 1, 2) == 0;
    }
    // The child changes folder before it starts the program: a folder it cannot enter
    // fails the spawn.
    if (folder != nullptr) {
        ready = ready && posix_spawn_file_actions_addchdir_np(&setup.actions, folder) == 0;
    }
    // The child gets none of the engine's sockets, logs or pipes.
    ready = ready && posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3) == 0;

    // Signals the engine ignores or blocks (SIGPIPE for its sockets) start as defaults.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    ready = ready && posix_spawnattr_setsigmask(&setup.attributes, &none) == 0 &&
            posix_spawnattr_setsigdefault(&setup.attributes, &all) == 0 &&
            posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;

    pid_t pid = 0;
    const int result = ready ? posix_spawnp(&pid, arguments[0], &setup.actions, &setup.attributes,
                                            arguments.data(), environ)
                             : -1;
    if (pipeEnds[1] >= 0) {
        close(pipeEnds[1]);
    }
    if (result != 0) {
        if (pipeEnds[0] >= 0) {
            close(pipeEnds[0]);
        }
        return nullptr;
    }
    return std::make_unique<PosixChild>(pid, pipeEnds[0]);
}

} // namespace qz::platform::sys
