#include "qz/memory/breakpoint/BreakpointManager.h"

#include "qz/memory/breakpoint/IBreakpoint.h"
#include "qz/sys/thread/Mutex.h"

namespace qz::memory::breakpoint {

namespace {
/// The process-wide breakpoint lock. Never destroyed, so removals during exit still find it.
qz::sys::thread::Mutex& getBreakpointLock()
{
    static auto* lock = new qz::sys::thread::Mutex();
    return *lock;
}
} // namespace

BreakpointManager::~BreakpointManager()
{
    while (entries_.size() > 0)
        removeBreakpoint(entries_[entries_.size() - 1].id);
}

std::int32_t BreakpointManager::addBreakpoint(IBreakpoint* breakpoint)
{
    if (breakpoint == nullptr)
        return 0;
    const std::int32_t id = nextId_++;
    entries_.pushBack(Entry{id, breakpoint});
    breakpoint->setListener(this);
    breakpoint->setManager(this);
    return id;
}

void BreakpointManager::removeBreakpoint(std::int32_t id)
{
    if (id == 0)
        return;
    qz::sys::thread::ScopedLock lock(getBreakpointLock());
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
    {
        if (entries_[i].id != id)
            continue;
        IBreakpoint* breakpoint = entries_[i].breakpoint;
        entries_[i] = entries_[entries_.size() - 1];
        entries_.popBack();
        delete breakpoint;
        return;
    }
}

IBreakpoint* BreakpointManager::getBreakpoint(std::int32_t id) const
{
    for (const Entry& entry : entries_)
        if (entry.id == id)
            return entry.breakpoint;
    return nullptr;
}

std::int32_t BreakpointManager::getBreakpointId(const IBreakpoint* breakpoint) const
{
    for (const Entry& entry : entries_)
        if (entry.breakpoint == breakpoint)
            return entry.id;
    return 0;
}

void BreakpointManager::update()
{
    // By index: a breakpoint's listener may remove breakpoints while it is told.
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        entries_[i].breakpoint->update();
}

void BreakpointManager::onBreakpoint(IBreakpoint* breakpoint, std::uint32_t flags)
{
    if (listener_ != nullptr)
        listener_->onBreakpoint(breakpoint, flags);
}

} // namespace qz::memory::breakpoint
