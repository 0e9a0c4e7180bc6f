#pragma once

namespace qz::platform::sys {

/// The icon of a message box.
enum class DialogIcon
{
    None,
    Error,
    Warning,
    Information,
};

/// Message boxes for the player.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    /// Shows text under caption and returns when the player has closed it (at once where no
    /// box can be shown). Serves the system helpers' Steam and fatal-data messages, crash
    /// reports and the renderer's fatal error.
    virtual void show(const char* text, const char* caption, DialogIcon icon) = 0;

    /// The back end in use: the installed one, else the SDL one.
    static Dialogs& current();
    /// Installs a back end (null: back to the SDL one); not owned.
    static void install(Dialogs* backEnd);
};

} // namespace qz::platform::sys
