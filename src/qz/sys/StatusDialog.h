#pragma once

namespace qz::sys {

/// A small modeless status window made from one of the program's dialog templates, with a
/// Cancel command that sets the process-wide cancelled flag. This program carries no dialog
/// templates, so no such window can be made: create answers false and the text setters and
/// the pump have nothing to act on.
class StatusDialog
{
public:
    /// Makes and shows the dialog of templateId; clears the cancelled flag. False when the
    /// dialog could not be made.
    bool create(int templateId);
    void setTitle(const char* title);
    void setItemText(int itemId, const char* text);
    /// Handles the dialog's pending messages.
    void pumpMessages();
    /// Closes the dialog; clears the cancelled flag.
    void destroy();
    /// The Cancel command: sets the cancelled flag.
    void cancel();
};

/// The process-wide flag set by a status dialog's Cancel command.
bool isDialogCancelled();

} // namespace qz::sys
