#pragma once

#include "platform/sys/Processes.h"

#include <deque>
#include <mutex>

namespace qz::platform::sys {

/// Processes a test scripts: a fixed list, a current pid, and one scripted outcome per
/// spawn. A spawn with no outcome left fails (answers null), as does a scripted failure.
/// Every call adds one line to the log.
class FakeProcesses : public Processes
{
public:
    /// What the next spawn does.
    struct Outcome
    {
        /// False: the program cannot be started (spawn answers null).
        bool starts = true;
        ExitStatus status;
        std::string output;
    };

    std::vector<ProcessEntry> list() override;
    bool describe(int pid, ProcessEntry& entry) override;
    int currentPid() override;
    std::unique_ptr<Child> spawnIn(const char* folder, const std::vector<std::string>& argv,
                                   ChildOutput output) override;

    void setProcesses(std::vector<ProcessEntry> processes);
    void setCurrentPid(int pid);
    /// Queues the outcome of a later spawn (first in, first used).
    void addOutcome(Outcome outcome);
    /// Shorthand: a child that starts and exits with code after writing output.
    void addExit(int code, std::string output = std::string());

    /// The argument vectors of every spawn, started or not, in order.
    std::vector<std::vector<std::string>> spawned() const;
    /// The folders of every spawn in order ("" for the current one).
    std::vector<std::string> folders() const;
    /// "Processes::spawn - a b c" ("Processes::spawnIn - folder: a b c" with a folder) and
    /// the like, one line per call.
    std::vector<std::string> log() const;

private:
    mutable std::mutex m_mutex;
    std::vector<ProcessEntry> m_processes;
    int m_currentPid = 1;
    std::deque<Outcome> m_outcomes;
    std::vector<std::vector<std::string>> m_spawned;
    std::vector<std::string> m_folders;
    std::vector<std::string> m_log;
};

} // namespace qz::platform::sys
