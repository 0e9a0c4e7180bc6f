#pragma once

#include <memory>

namespace qz::platform::sys {

/// The icon of a message box.
enum class DialogIcon
{
    None,
    Error,
    Warning,
    Information,
};

/// A small modeless window with a title, a few items of status text and a Cancel command;
/// closed when destroyed.
class StatusWindow
{
public:
    virtual ~StatusWindow() = default;

    virtual void setTitle(const char* title) = 0;
    /// Sets the text of the item itemId of the window's layout.
    virtual void setItemText(int itemId, const char* text) = 0;
    /// Handles the window's pending input; true when the player chose Cancel since the
    /// last call.
    virtual bool pumpMessages() = 0;
};

/// Message boxes and status windows for the player.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    /// Shows text under caption and returns when the player has closed it (at once where no
    /// box can be shown). Serves the system helpers' Steam and fatal-data messages, crash
    /// reports and the renderer's fatal error.
    virtual void show(const char* text, const char* caption, DialogIcon icon) = 0;
    /// Opens and shows the status window laid out by templateId; null when it cannot be
    /// made (a back end without status windows makes none). Serves the system helpers'
    /// status dialog.
    virtual std::unique_ptr<StatusWindow> openStatusWindow(int templateId);

    /// The back end in use: the installed one, else the SDL one.
    static Dialogs& current();
    /// Installs a back end (null: back to the SDL one); not owned.
    static void install(Dialogs* backEnd);
};

} // namespace qz::platform::sys
