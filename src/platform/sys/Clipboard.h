#pragma once

#include <cstddef>
#include <string>

namespace qz::platform::sys {

/// The text clipboard.
class Clipboard
{
public:
    /// The longest text the engine takes from the clipboard.
    static constexpr std::size_t maxTextLength = 131072;

    virtual ~Clipboard() = default;

    /// The clipboard's text cut to at most maxCharacters bytes (and never more than
    /// maxTextLength); "" when it holds none. Serves the system helpers' clipboard reader.
    virtual std::string getText(std::size_t maxCharacters = maxTextLength) = 0;
    /// Replaces the clipboard's content with a copy of text; false when that failed.
    /// Serves the system helpers' clipboard writer.
    virtual bool setText(const char* text) = 0;

    /// The back end in use: the installed one, else the SDL one.
    static Clipboard& current();
    /// Installs a back end (null: back to the SDL one); not owned.
    static void install(Clipboard* backEnd);
};

} // namespace qz::platform::sys
