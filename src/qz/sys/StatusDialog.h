#pragma once

#include <memory>

namespace qz::platform::sys {
class StatusWindow;
}

namespace qz::sys {

/// A small modeless status window made from one of the program's dialog layouts, with a
/// Cancel command that sets the process-wide cancelled flag. For the main thread.
class StatusDialog
{
public:
    StatusDialog();
    ~StatusDialog();
    StatusDialog(const StatusDialog&) = delete;
    StatusDialog& operator=(const StatusDialog&) = delete;

    /// Makes and shows the dialog of templateId (closing one it had); clears the cancelled
    /// flag. False when the dialog could not be made.
    bool create(int templateId);
    void setTitle(const char* title);
    void setItemText(int itemId, const char* text);
    /// Handles the dialog's pending messages; its Cancel command sets the cancelled flag.
    void pumpMessages();
    /// Closes the dialog; clears the cancelled flag.
    void destroy();

private:
    std::unique_ptr<qz::platform::sys::StatusWindow> m_window;
};

/// The process-wide flag set by a status dialog's Cancel command.
bool isDialogCancelled();

} // namespace qz::sys
