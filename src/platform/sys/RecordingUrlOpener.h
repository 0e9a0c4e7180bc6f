#pragma once

#include "platform/sys/UrlOpener.h"

#include <mutex>
#include <string>
#include <vector>

namespace qz::platform::sys {

/// Opens nothing: records each request ("UrlOpener::open - https://…") and answers the
/// scripted result (false until set), after the same address check as the real opener.
class RecordingUrlOpener : public UrlOpener
{
public:
    bool open(const char* url) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(std::string("UrlOpener::open - ") + (url != nullptr ? url : ""));
        return isWebAddress(url) && m_answer;
    }

    bool openDocument(const char* path) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(std::string("UrlOpener::openDocument - ") + (path != nullptr ? path : ""));
        return path != nullptr && path[0] != '\0' && m_answer;
    }

    void setAnswer(bool answer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = answer;
    }

    std::vector<std::string> log() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_log;
    }

private:
    mutable std::mutex m_mutex;
    bool m_answer = false;
    std::vector<std::string> m_log;
};

} // namespace qz::platform::sys
