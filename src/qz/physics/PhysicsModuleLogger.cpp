#include "qz/physics/PhysicsModuleLogger.h"

#include "qz/sys/ILogger.h"

namespace qz::physics {

namespace {
constexpr const char* SOURCE = "PhysicsModule";
}

std::string PhysicsModuleLogger::format(int code, const char* text, const char* file, int line)
{
    // Built to the texts' length: a long message or path is kept whole, never cut or
    // written past a fixed buffer.
    std::string out = text != nullptr ? text : "";
    out += " (";
    out += std::to_string(code);
    out += ") at ";
    out += file != nullptr ? file : "";
    out += ':';
    out += std::to_string(line);
    return out;
}

void PhysicsModuleLogger::setLogger(qz::sys::ILogger* logger)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_logger = logger;
}

void PhysicsModuleLogger::setDeferred(bool deferred)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_deferred = deferred;
    if (!deferred)
        flushLocked();
}

void PhysicsModuleLogger::report(int code, const char* text, const char* file, int line)
{
    std::string entry = format(code, text, file, line);
    std::lock_guard<std::mutex> guard(m_lock);
    (code == INFORMATION ? m_information : m_errors).push_back(std::move(entry));
    if (!m_deferred)
        flushLocked();
}

void PhysicsModuleLogger::flushLocked()
{
    if (m_logger != nullptr)
    {
        for (const std::string& entry : m_errors)
            m_logger->error(SOURCE, entry.c_str());
        for (const std::string& entry : m_information)
            m_logger->info(SOURCE, entry.c_str());
    }
    m_errors.clear();
    m_information.clear();
}

} // namespace qz::physics
