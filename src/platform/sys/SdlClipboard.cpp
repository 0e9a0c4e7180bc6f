#include "platform/sys/SdlClipboard.h"

#include <SDL.h>
#include <cstring>

namespace qz::platform::sys {

std::string SdlClipboard::getText(std::size_t maxCharacters)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return m_local.getText(maxCharacters);
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return std::string();
    }
    const std::size_t limit = maxCharacters < maxTextLength ? maxCharacters : maxTextLength;
    std::string result(text, strnlen(text, limit));
    SDL_free(text);
    return result;
}

bool SdlClipboard::setText(const char* text)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return m_local.setText(text);
    }
    return SDL_SetClipboardText(text != nullptr ? text : "") == 0;
}

} // namespace qz::platform::sys
