#pragma once

#include "platform/sys/Dialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace qz::platform::sys {

/// Shows nothing: keeps every box it was asked for and logs what status windows do
/// (unattended runs and tests). Its status windows stay usable after it is gone.
class RecordingDialogs : public Dialogs
{
public:
    struct Shown
    {
        std::string text;
        std::string caption;
        DialogIcon icon = DialogIcon::None;
    };

    RecordingDialogs();

    void show(const char* text, const char* caption, DialogIcon icon) override;
    std::unique_ptr<StatusWindow> openStatusWindow(int templateId) override;

    /// Whether openStatusWindow makes windows (true until set).
    void setStatusWindowsAvailable(bool available);
    /// The player chooses Cancel in the newest open status window; its next pumpMessages
    /// answers it. False when no status window is open.
    bool pressCancel();
    /// Whether a status window is open.
    bool statusWindowOpen() const;

    std::vector<Shown> shown() const;
    /// "Dialogs::show - caption: text", one line per box, and one line per status window
    /// call ("Dialogs::openStatusWindow - 101", "StatusWindow::setTitle - title", ...).
    std::vector<std::string> log() const;

    /// What the recorder shares with its windows.
    struct Journal;

private:
    std::shared_ptr<Journal> m_journal;
};

} // namespace qz::platform::sys
