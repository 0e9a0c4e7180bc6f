#pragma once

#include "platform/sys/Dialogs.h"
#include "platform/sys/Environment.h"

#include <cstdio>
#include <mutex>

namespace qz::platform::sys {

/// An SDL message box where a display exists (DISPLAY or WAYLAND_DISPLAY set); otherwise,
/// or when the box cannot be shown, one line "caption: text" on the fallback stream
/// (standard error). One box at a time. Status windows write each item text as a line
/// "title: text" on the fallback stream and offer no Cancel.
class SdlDialogs : public Dialogs
{
public:
    explicit SdlDialogs(Environment environment = processEnvironment(), std::FILE* fallback = stderr);

    void show(const char* text, const char* caption, DialogIcon icon) override;
    std::unique_ptr<StatusWindow> openStatusWindow(int templateId) override;

private:
    bool hasDisplay() const;

    Environment m_environment;
    std::FILE* m_fallback;
    std::mutex m_mutex;
};

} // namespace qz::platform::sys
