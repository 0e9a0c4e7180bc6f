#include "platform/crash/DumpWriter.h"

#include <cerrno>

namespace qz::platform::crash {

DumpWriter::Library AbsentDumpWriter::load()
{
    return Library::Missing;
}

bool AbsentDumpWriter::write(int, const FaultRecord&, const char*, std::uint32_t& errorCode)
{
    errorCode = ENOSYS;
    return false;
}

} // namespace qz::platform::crash
