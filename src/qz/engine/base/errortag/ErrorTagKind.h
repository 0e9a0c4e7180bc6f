#pragma once

#include <cstdint>

namespace qz::engine::base::errortag {

/// The kind of an error tag: one bit of a flag word that it shares with the two child
/// flags, so a tagger keeps the kinds it holds and its descendants' state in one word.
struct ErrorTagKind
{
    enum Value : std::uint32_t
    {
        CriticalError = 1,
        Error = 2,
        Warning = 4,
        Info = 8,
        Debug = 16,
        /// Set on a tagger while a descendant holds an error; never a tag's kind.
        ChildErrorsExist = 0x20,
        /// Set on a tagger while a descendant holds a warning; never a tag's kind.
        ChildWarningsExist = 0x40,
    };

    /// Kind bits that count as errors.
    static constexpr std::uint32_t ERROR_MASK = CriticalError | Error;
    static constexpr std::uint32_t CHILD_MASK = ChildErrorsExist | ChildWarningsExist;

    /// The display text of a tag kind; "Unknown" for anything but the five tag kinds.
    static const char* getName(std::uint32_t kind);
};

} // namespace qz::engine::base::errortag
