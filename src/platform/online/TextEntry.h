#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qz::platform::online {

/// The online service's text entry shown over the game for pads. Serves the on-screen
/// keyboard device.
class TextEntry
{
public:
    /// Called with whether the text was submitted (else cancelled).
    using DismissedHandler = std::function<void(bool submitted)>;

    virtual ~TextEntry() = default;

    /// Shows the entry; false when it cannot be shown.
    virtual bool show(bool password, bool singleLine, const std::string& description, std::uint32_t maxCharacters) = 0;
    /// Bytes of the entered UTF-8 text, without a terminator.
    virtual std::uint32_t enteredLength() = 0;
    /// Copies the entered text into buffer (at most size - 1 bytes and a zero); false when
    /// there is none.
    virtual bool enteredText(char* buffer, std::uint32_t size) = 0;

    /// Dismissal notices, delivered only inside the service's runCallbacks, on its caller's
    /// thread. Returns an id for unsubscribe.
    virtual int subscribeDismissed(DismissedHandler handler) = 0;
    virtual void unsubscribe(int id) = 0;
};

} // namespace qz::platform::online
