#include "platform/sys/SdlDialogs.h"

#include <SDL.h>
#include <string>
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

/// A status window as lines of text: there is no window toolkit to lay one out in.
class TextStatusWindow : public StatusWindow
{
public:
    explicit TextStatusWindow(std::FILE* stream) : m_stream(stream) {}

    void setTitle(const char* title) override { m_title = title != nullptr ? title : ""; }

    void setItemText(int, const char* text) override
    {
        if (m_stream != nullptr) {
            std::fprintf(m_stream, "%s: %s\n", m_title.c_str(), text != nullptr ? text : "");
            std::fflush(m_stream);
        }
    }

    bool pumpMessages() override { return false; }

private:
    std::FILE* m_stream;
    std::string m_title;
};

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

std::unique_ptr<StatusWindow> SdlDialogs::openStatusWindow(int)
{
    return std::make_unique<TextStatusWindow>(m_fallback);
}

bool SdlDialogs::hasDisplay() const
{
    return nonEmptyVariable(m_environment, "DISPLAY") != nullptr ||
           nonEmptyVariable(m_environment, "WAYLAND_DISPLAY") != nullptr;
}

} // namespace qz::platform::sys
