#pragma once

#include "platform/sys/Processes.h"

namespace qz::platform::sys {

/// Processes read from /proc and started with posix_spawn.
class PosixProcesses : public Processes
{
public:
    std::vector<ProcessEntry> list() override;
    bool describe(int pid, ProcessEntry& entry) override;
    int currentPid() override;
    std::unique_ptr<Child> spawnIn(const char* folder, const std::vector<std::string>& argv,
                                   ChildOutput output) override;
};

} // namespace qz::platform::sys
