#pragma once

#include "platform/sys/OptionalLibraries.h"

#include <mutex>
#include <string>
#include <vector>

namespace qz::platform::sys {

/// Loads nothing either, and records each request ("OptionalLibraries::load - DbgHelp.dll").
class RecordingOptionalLibraries : public OptionalLibraries
{
public:
    bool load(const char* name) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(std::string("OptionalLibraries::load - ") + (name != nullptr ? name : ""));
        return false;
    }

    std::vector<std::string> log() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_log;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
};

} // namespace qz::platform::sys
