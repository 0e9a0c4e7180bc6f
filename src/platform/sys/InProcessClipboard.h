#pragma once

#include "platform/sys/Clipboard.h"

#include <mutex>

namespace qz::platform::sys {

/// A clipboard that lives in this process only: the fallback without a video system and
/// the test back end.
class InProcessClipboard : public Clipboard
{
public:
    std::string getText(std::size_t maxCharacters = maxTextLength) override;
    bool setText(const char* text) override;

private:
    std::mutex m_mutex;
    std::string m_text;
};

} // namespace qz::platform::sys
