#include "qz/sys/compiler/CommandOutputReader.h"

namespace qz::sys::compiler {

CommandOutputReader::CommandOutputReader(MSVCCompiler::IErrorLogger& logger) : m_logger(logger) {}

void CommandOutputReader::read(std::string_view chunk)
{
    m_pending.append(chunk);
    std::size_t start = 0;
    for (std::size_t end = m_pending.find('\n'); end != std::string::npos; end = m_pending.find('\n', start)) {
        std::string_view line(m_pending.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        reportLine(line);
        start = end + 1;
    }
    m_pending.erase(0, start);
}

void CommandOutputReader::flush()
{
    if (!m_pending.empty()) {
        reportLine(m_pending);
        m_pending.clear();
    }
}

bool CommandOutputReader::end(int errorLevel)
{
    flush();
    const std::string line = "******** END " + std::to_string(errorLevel);
    m_succeeded = line == successLine;
    return m_succeeded;
}

void CommandOutputReader::reportLine(std::string_view line)
{
    // The linker's warnings are expected in a run-time build and would drown its errors.
    if (line.find(": warning LNK") != std::string_view::npos) {
        return;
    }
    const std::string text(line);
    m_logger.logError("  ", text.c_str(), "", "");
}

} // namespace qz::sys::compiler
