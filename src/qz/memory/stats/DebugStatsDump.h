#pragma once

#include <cstdint>
#include <memory>

namespace qz::memory::stats {

class DebugStats;

/// The registry's scopes as nested text blocks, lines ended by "\r\n". With a null or empty
/// filter every scope; else match mode 1 takes the scopes named filter, mode 0 those whose
/// names begin with it, any other mode none. flat leaves out the scope headers and braces.
std::unique_ptr<char[]> dumpDebugStats(const DebugStats& stats, const char* filter, std::int32_t matchMode,
                                       bool flat);
/// The same over the process-wide registry.
std::unique_ptr<char[]> dumpDebugStats(const char* filter, std::int32_t matchMode, bool flat);

/// "<value> = <number>", the number 0 when the scope or value does not exist; an array
/// gives its first integer.
std::unique_ptr<char[]> getDebugStatsValueText(const DebugStats& stats, const char* scope, const char* value);
std::unique_ptr<char[]> getDebugStatsValueText(const char* scope, const char* value);

} // namespace qz::memory::stats
