#include "platform/sys/RecordingDialogs.h"

namespace qz::platform::sys {

void RecordingDialogs::show(const char* text, const char* caption, DialogIcon icon)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shown.push_back(Shown{text != nullptr ? text : "", caption != nullptr ? caption : "", icon});
}

std::vector<RecordingDialogs::Shown> RecordingDialogs::shown() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shown;
}

std::vector<std::string> RecordingDialogs::log() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> lines;
    for (const Shown& box : m_shown) {
        lines.push_back("Dialogs::show - " + box.caption + ": " + box.text);
    }
    return lines;
}

} // namespace qz::platform::sys
