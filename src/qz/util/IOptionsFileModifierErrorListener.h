#pragma once

namespace qz::util {

/// Receives the problems an OptionsFileModifier finds while reading options text.
class IOptionsFileModifierErrorListener
{
public:
    virtual ~IOptionsFileModifierErrorListener() = default;

    /// A value was read, but only loosely (e.g. "TRUE" for a boolean, "12px" for an integer).
    virtual void onWarning(const char* text) = 0;
    /// A value could not be read at all.
    virtual void onError(const char* text) = 0;
    /// A malformed line; lineNumber counts from 1.
    virtual void onErrorAtLine(const char* text, int lineNumber) = 0;
};

} // namespace qz::util
