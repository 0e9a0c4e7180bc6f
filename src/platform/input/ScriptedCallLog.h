#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace qz::platform::input {

/// The call log of a scripted back end: one line per call, "Class::method - arguments".
/// Safe to use from several threads.
class ScriptedCallLog
{
public:
    void add(std::string line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(std::move(line));
    }

    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace qz::platform::input
