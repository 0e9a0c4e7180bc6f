#pragma once

#include "qz/container/Vector.h"
#include "qz/memory/breakpoint/IBreakpointListener.h"

#include <cstdint>

namespace qz::memory::breakpoint {

class IBreakpoint;

/// Owns breakpoints under ids that count up from 1 and are never reused (0 is no
/// breakpoint), checks them on update and forwards their notifications to one listener.
/// Used by one thread at a time; removal also takes the process-wide breakpoint lock.
class BreakpointManager : public IBreakpointListener
{
public:
    BreakpointManager() = default;
    /// Removes the breakpoints one by one, always the last entry.
    ~BreakpointManager() override;

    BreakpointManager(const BreakpointManager&) = delete;
    BreakpointManager& operator=(const BreakpointManager&) = delete;

    /// Takes ownership and answers the new id; the manager becomes the breakpoint's listener
    /// and manager. A null breakpoint is refused with 0.
    std::int32_t addBreakpoint(IBreakpoint* breakpoint);
    /// Deletes the breakpoint with the id and moves the last entry into its place; an
    /// unknown id, 0 included, changes nothing.
    void removeBreakpoint(std::int32_t id);
    IBreakpoint* getBreakpoint(std::int32_t id) const;
    /// 0 for a breakpoint the manager does not hold.
    std::int32_t getBreakpointId(const IBreakpoint* breakpoint) const;
    std::uint32_t getNumBreakpoints() const { return entries_.size(); }

    /// The one listener notifications are passed on to; not owned.
    void setListener(IBreakpointListener* listener) { listener_ = listener; }
    /// Runs the check of every breakpoint in entry order.
    void update();
    void onBreakpoint(IBreakpoint* breakpoint, std::uint32_t flags) override;

private:
    struct Entry
    {
        std::int32_t id = 0;
        IBreakpoint* breakpoint = nullptr;
    };

    std::int32_t nextId_ = 1;
    qz::container::Vector<Entry> entries_;
    IBreakpointListener* listener_ = nullptr;
};

} // namespace qz::memory::breakpoint
