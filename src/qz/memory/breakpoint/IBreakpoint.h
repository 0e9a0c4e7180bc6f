#pragma once

#include <cstdint>

namespace qz::memory::breakpoint {

class BreakpointManager;
class IBreakpointListener;

/// A watch on one value in memory that tells its listener when the value changes in a way
/// its conditions ask about. Breakpoints live in a BreakpointManager, which owns them.
class IBreakpoint
{
public:
    virtual ~IBreakpoint() = default;

    virtual const void* getValuePointer() const = 0;
    /// Size of the watched value in bytes.
    virtual std::uint32_t getValueSize() const = 0;
    virtual void setListener(IBreakpointListener* listener) = 0;
    /// The mask of conditions that make the breakpoint fire.
    virtual void setConditions(std::uint32_t conditions) = 0;
    /// Clears every raised condition.
    virtual void clearFlags() = 0;
    /// 1 switches the per-update check off; any other value switches it on.
    virtual void setUpdateMode(std::int32_t mode) = 0;
    virtual void setMatchMode(std::int32_t mode) = 0;
    /// The per-update check: looks at the value and fires when the conditions hold.
    virtual void update() = 0;
    /// Opens a change scope; token names the code about to change the value.
    virtual void beginScope(std::uintptr_t token) = 0;
    /// Closes the scope and judges a change made inside it.
    virtual void endScope() = 0;
    /// Length of a time frame in updates; values below 1 become 1.
    virtual void setTimeFrame(std::int32_t frames) = 0;
    virtual void restartTimeFrame() = 0;
    virtual void setManager(BreakpointManager* manager) = 0;
    virtual BreakpointManager* getManager() const = 0;
    /// A value kept for the listener's use; the error-tag manager keeps the tag there.
    virtual void setUserData(std::uintptr_t value) = 0;
    virtual std::uintptr_t getUserData() const = 0;
};

} // namespace qz::memory::breakpoint
