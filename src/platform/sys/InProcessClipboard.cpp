#include "platform/sys/InProcessClipboard.h"

namespace qz::platform::sys {

std::string InProcessClipboard::getText(std::size_t maxCharacters)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::size_t limit = maxCharacters < maxTextLength ? maxCharacters : maxTextLength;
    return m_text.substr(0, limit);
}

bool InProcessClipboard::setText(const char* text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text = text != nullptr ? text : "";
    return true;
}

} // namespace qz::platform::sys
