#pragma once

#include "qz/sys/compiler/MSVCCompiler.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qz::sys::compiler {

/// Reads what the build tools print, in chunks as it arrives, and reports it line by line
/// through the compiler's error logger ("  " + line), leaving out the linker's warnings.
/// A run is judged by its end line "******** END n". That line is never taken from the
/// tools' output: the runner makes it from the last tool's real exit status, so a tool
/// that prints "******** END 0" is reported like any other line and cannot fake success.
class CommandOutputReader
{
public:
    /// The end line of a run whose last tool ended with error level 0.
    static constexpr std::string_view successLine = "******** END 0";

    explicit CommandOutputReader(MSVCCompiler::IErrorLogger& logger);

    /// A chunk of the tools' output; a line may be split anywhere between chunks. Lines end
    /// at a line feed, a carriage return before it dropped.
    void read(std::string_view chunk);
    /// Reports the unfinished last line, if any (the tool ended without a line end).
    void flush();
    /// Ends the run with its error level: flushes, then judges the end line made from it.
    /// True when that line is exactly successLine.
    bool end(int errorLevel);
    /// The run ended with error level 0; false while it has not ended.
    bool succeeded() const { return m_succeeded; }

private:
    void reportLine(std::string_view line);

    MSVCCompiler::IErrorLogger& m_logger;
    std::string m_pending;
    bool m_succeeded = false;
};

} // namespace qz::sys::compiler
