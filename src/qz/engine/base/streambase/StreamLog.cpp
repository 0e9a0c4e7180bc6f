#include "qz/engine/base/streambase/StreamLog.h"

#include "qz/sys/ILogger.h"

#include <cstdio>

namespace qz::engine::base::streambase {

void logStreamWarning(qz::sys::ILogger* logger, const char* source, const char* text1, const char* text2,
                      const char* text3, const char* text4, const char* text5)
{
    if (logger)
    {
        logger->warning(source, text1, text2, text3, text4, text5);
        return;
    }
    std::fprintf(stderr, "WARNING: %s - %s%s%s%s%s\n", source, text1, text2 ? text2 : "", text3 ? text3 : "",
                 text4 ? text4 : "", text5 ? text5 : "");
}

} // namespace qz::engine::base::streambase
