#pragma once

#include "platform/sys/Dialogs.h"

#include <mutex>
#include <string>
#include <vector>

namespace qz::platform::sys {

/// Shows nothing: keeps every box it was asked for (unattended runs and tests).
class RecordingDialogs : public Dialogs
{
public:
    struct Shown
    {
        std::string text;
        std::string caption;
        DialogIcon icon = DialogIcon::None;
    };

    void show(const char* text, const char* caption, DialogIcon icon) override;

    std::vector<Shown> shown() const;
    /// "Dialogs::show - caption: text", one line per box.
    std::vector<std::string> log() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Shown> m_shown;
};

} // namespace qz::platform::sys
