#include "platform/sys/Environment.h"

#include <cstdlib>

namespace qz::platform::sys {

Environment processEnvironment()
{
    return [](const char* name) -> const char* { return std::getenv(name); };
}

const char* nonEmptyVariable(const Environment& environment, const char* name)
{
    if (!environment) {
        return nullptr;
    }
    const char* value = environment(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

} // namespace qz::platform::sys
