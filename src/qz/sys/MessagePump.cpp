#include "qz/sys/MessagePump.h"

#include <atomic>
#include <mutex>

namespace qz::sys {

namespace {

std::atomic<PendingMessagesPump> installedPump{nullptr};

std::mutex& pumpLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void pumpPendingMessages()
{
    const PendingMessagesPump pump = installedPump.load();
    if (pump == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> guard(pumpLock());
    pump();
}

void setPendingMessagesPump(PendingMessagesPump pump)
{
    installedPump.store(pump);
}

} // namespace qz::sys
