#include "platform/sys/FakeProcesses.h"

#include <utility>

namespace qz::platform::sys {

namespace {

class FakeChild : public Child
{
public:
    FakeChild(int pid, ExitStatus status, std::string output)
        : m_pid(pid), m_status(status), m_output(std::move(output))
    {
    }

    int pid() const override { return m_pid; }
    ExitStatus wait() override { return m_status; }
    const std::string& output() const override { return m_output; }
    void terminate() override {}

private:
    int m_pid;
    ExitStatus m_status;
    std::string m_output;
};

} // namespace

std::vector<ProcessEntry> FakeProcesses::list()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.push_back("Processes::list - " + std::to_string(m_processes.size()));
    return m_processes;
}

bool FakeProcesses::describe(int pid, ProcessEntry& entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.push_back("Processes::describe - " + std::to_string(pid));
    for (const ProcessEntry& process : m_processes) {
        if (process.pid == pid) {
            entry = process;
            return true;
        }
    }
    return false;
}

int FakeProcesses::currentPid()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_currentPid;
}

std::unique_ptr<Child> FakeProcesses::spawnIn(const char* folder, const std::vector<std::string>& argv,
                                              ChildOutput output)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string line = folder != nullptr ? std::string("Processes::spawnIn - ") + folder + ":" : "Processes::spawn -";
    for (const std::string& argument : argv) {
        line += " " + argument;
    }
    m_spawned.push_back(argv);
    m_folders.emplace_back(folder != nullptr ? folder : "");
    if (m_outcomes.empty() || !m_outcomes.front().starts) {
        if (!m_outcomes.empty()) {
            m_outcomes.pop_front();
        }
        m_log.push_back(line + " -> not started");
        return nullptr;
    }
    Outcome outcome = std::move(m_outcomes.front());
    m_outcomes.pop_front();
    m_log.push_back(line + " -> " + std::to_string(outcome.status.code));
    const int pid = 1000 + static_cast<int>(m_spawned.size());
    return std::make_unique<FakeChild>(pid, outcome.status,
                                       output == ChildOutput::Capture ? std::move(outcome.output) : std::string());
}

void FakeProcesses::setProcesses(std::vector<ProcessEntry> processes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_processes = std::move(processes);
}

void FakeProcesses::setCurrentPid(int pid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_currentPid = pid;
}

void FakeProcesses::addOutcome(Outcome outcome)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outcomes.push_back(std::move(outcome));
}

void FakeProcesses::addExit(int code, std::string output)
{
    Outcome outcome;
    outcome.status.exited = true;
    outcome.status.code = code;
    outcome.output = std::move(output);
    addOutcome(std::move(outcome));
}

std::vector<std::vector<std::string>> FakeProcesses::spawned() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_spawned;
}

std::vector<std::string> FakeProcesses::folders() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_folders;
}

std::vector<std::string> FakeProcesses::log() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

} // namespace qz::platform::sys
