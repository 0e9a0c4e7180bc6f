#pragma once

namespace qz::platform::online {

/// The service's in-game overlay.
class Overlay
{
public:
    virtual ~Overlay() = default;

    /// The player has the overlay switched on. Serves the system helpers' web-page opener.
    virtual bool enabled() = 0;
    /// Opens address in the overlay's web browser. Serves the system helpers' web-page opener.
    virtual void openWebPage(const char* address) = 0;
};

} // namespace qz::platform::online
