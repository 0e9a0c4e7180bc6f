#include "qz/engine/base/errortag/ErrorTagKind.h"

namespace qz::engine::base::errortag {

const char* ErrorTagKind::getName(std::uint32_t kind)
{
    switch (kind)
    {
    case CriticalError:
        return "CriticalError";
    case Error:
        return "Error";
    case Warning:
        return "Warning";
    case Info:
        return "Info";
    case Debug:
        return "Debug";
    default:
        return "Unknown";
    }
}

} // namespace qz::engine::base::errortag
