#include "platform/sys/Processes.h"

#include "platform/sys/PosixProcesses.h"
#include "platform/sys/ServiceSlot.h"

#include <cstdio>
#include <strings.h>
#include <unistd.h>

namespace qz::platform::sys {

namespace {

ServiceSlot<Processes, PosixProcesses> slot;

} // namespace

int Processes::instanceNumberOf(int pid)
{
    const std::vector<ProcessEntry> processes = list();
    const ProcessEntry* self = nullptr;
    for (const ProcessEntry& entry : processes) {
        if (entry.pid == pid) {
            self = &entry;
            break;
        }
    }
    if (self == nullptr || self->exeName.empty()) {
        return 0;
    }
    // Start times are kept in clock ticks: copies started within one tick are told apart
    // by process id, so that no two copies share a number (and a log file).
    int earlier = 0;
    for (const ProcessEntry& entry : processes) {
        const bool startedEarlier =
            entry.startTime < self->startTime || (entry.startTime == self->startTime && entry.pid < pid);
        if (entry.pid != pid && sameExeName(entry.exeName, self->exeName.c_str()) && startedEarlier) {
            ++earlier;
        }
    }
    return 1 + earlier;
}

int Processes::countNamed(const char* exeName)
{
    if (exeName == nullptr || exeName[0] == '\0') {
        return 0;
    }
    int count = 0;
    for (const ProcessEntry& entry : list()) {
        if (sameExeName(entry.exeName, exeName)) {
            ++count;
        }
    }
    return count;
}

bool Processes::sameExeName(const std::string& a, const char* b)
{
    return b != nullptr && strcasecmp(a.c_str(), b) == 0;
}

Processes& Processes::current()
{
    return slot.get();
}

void Processes::install(Processes* backEnd)
{
    slot.install(backEnd);
}

void exitNow(int code)
{
    std::fflush(nullptr);
    _exit(code);
}

} // namespace qz::platform::sys
