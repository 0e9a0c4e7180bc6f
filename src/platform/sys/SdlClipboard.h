#pragma once

#include "platform/sys/InProcessClipboard.h"

namespace qz::platform::sys {

/// SDL's clipboard (the desktop's) while SDL's video system is up; the in-process one
/// otherwise. Main thread only, as SDL is.
class SdlClipboard : public Clipboard
{
public:
    std::string getText(std::size_t maxCharacters = maxTextLength) override;
    bool setText(const char* text) override;

private:
    InProcessClipboard m_local;
};

} // namespace qz::platform::sys
