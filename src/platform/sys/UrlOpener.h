#pragma once

namespace qz::platform::sys {

/// Hands web addresses and documents to the desktop's opener.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    /// Opens an http or https address in the user's browser; any other address is refused.
    /// True when the opener was started. Serves the system helpers' web-page opener.
    virtual bool open(const char* url) = 0;
    /// Opens an existing file with its desktop program; true when the opener was started.
    /// Serves the system helpers' document opener.
    virtual bool openDocument(const char* path) = 0;

    /// True for "http://…" and "https://…" (scheme in any case) without control characters.
    static bool isWebAddress(const char* url);

    /// The back end in use: the installed one, else xdg-open.
    static UrlOpener& current();
    /// Installs a back end (null: back to xdg-open); not owned.
    static void install(UrlOpener* backEnd);
};

} // namespace qz::platform::sys
