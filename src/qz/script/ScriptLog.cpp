#include "qz/script/ScriptLog.h"

#include "qz/sys/ILogger.h"

#include <atomic>
#include <cstdio>

namespace qz::script {

namespace {

std::atomic<qz::sys::ILogger*> s_logger{nullptr};

void writeToStandardError(const char* level, const char* source, const char* text1, const char* text2,
                          const char* text3, const char* text4)
{
    std::fprintf(stderr, "%s%s - %s%s%s%s\n", level, source, text1, text2 != nullptr ? text2 : "",
                 text3 != nullptr ? text3 : "", text4 != nullptr ? text4 : "");
}

} // namespace

qz::sys::ILogger* ScriptLog::getLogger()
{
    return s_logger.load();
}

void ScriptLog::setLogger(qz::sys::ILogger* logger)
{
    s_logger.store(logger);
}

void ScriptLog::error(const char* source, const char* text1, const char* text2, const char* text3,
                      const char* text4)
{
    if (qz::sys::ILogger* logger = s_logger.load())
        logger->error(source, text1, text2, text3, text4);
    else
        writeToStandardError("ERROR: ", source, text1, text2, text3, text4);
}

void ScriptLog::warning(const char* source, const char* text1, const char* text2, const char* text3,
                        const char* text4)
{
    if (qz::sys::ILogger* logger = s_logger.load())
        logger->warning(source, text1, text2, text3, text4);
    else
        writeToStandardError("WARNING: ", source, text1, text2, text3, text4);
}

} // namespace qz::script
