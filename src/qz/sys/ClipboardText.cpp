#include "qz/sys/ClipboardText.h"

#include "platform/sys/Clipboard.h"

#include <cstring>
#include <string>

namespace qz::sys {

void setClipboardText(const char* text)
{
    platform::sys::Clipboard::current().setText(text != nullptr ? text : "");
}

const char* getClipboardText()
{
    static char buffer[maxClipboardTextLength + 1];
    const std::string text = platform::sys::Clipboard::current().getText(maxClipboardTextLength);
    // The back end already bounds the text; the buffer is bounded again so that no back
    // end can write past it.
    const std::size_t length = text.size() < maxClipboardTextLength ? text.size() : maxClipboardTextLength;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return buffer;
}

} // namespace qz::sys
