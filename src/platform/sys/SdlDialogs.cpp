#include "platform/sys/SdlDialogs.h"

#include <SDL.h>
#include <utility>

namespace qz::platform::sys {

namespace {

Uint32 boxFlags(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Error:
        return SDL_MESSAGEBOX_ERROR;
    case DialogIcon::Warning:
        return SDL_MESSAGEBOX_WARNING;
    case DialogIcon::Information:
    case DialogIcon::None:
        break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

} // namespace

SdlDialogs::SdlDialogs(Environment environment, std::FILE* fallback)
    : m_environment(std::move(environment)), m_fallback(fallback)
{
}

void SdlDialogs::show(const char* text, const char* caption, DialogIcon icon)
{
    const char* shownText = text != nullptr ? text : "";
    const char* shownCaption = caption != nullptr ? caption : "";
    std::lock_guard<std::mutex> lock(m_mutex);
    // SDL needs no initialisation for a message box; it works on its own display connection.
    if (hasDisplay() && SDL_ShowSimpleMessageBox(boxFlags(icon), shownCaption, shownText, nullptr) == 0) {
        return;
    }
    if (m_fallback != nullptr) {
        std::fprintf(m_fallback, "%s: %s\n", shownCaption, shownText);
        std::fflush(m_fallback);
    }
}

bool SdlDialogs::hasDisplay() const
{
    return nonEmptyVariable(m_environment, "DISPLAY") != nullptr ||
           nonEmptyVariable(m_environment, "WAYLAND_DISPLAY") != nullptr;
}

} // namespace qz::platform::sys
