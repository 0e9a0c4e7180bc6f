#pragma once

#include <cstdint>

namespace qz::memory::breakpoint {

class IBreakpoint;

/// Told when a watched value behaves as a breakpoint was asked to report.
class IBreakpointListener
{
public:
    virtual ~IBreakpointListener() = default;

    /// flags is the breakpoint's raised condition word at the moment it fired.
    virtual void onBreakpoint(IBreakpoint* breakpoint, std::uint32_t flags) = 0;
};

} // namespace qz::memory::breakpoint
