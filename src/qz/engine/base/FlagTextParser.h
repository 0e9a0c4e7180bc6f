#pragma once

#include <cstdint>
#include <span>

namespace qz::engine::base {

// Class, property and listener flag texts are '|'-separated words ("NoSave|NoNetSync") read
// by one machine, each kind with its own tables.

/// What a rule does with its value; the codes are those the flag tables use (1 and 2 both
/// OR). Any other code leaves the word alone.
enum class FlagRuleOperation : std::uint8_t
{
    Or = 1,
    OrAlso = 2,
    And = 3,
    Xor = 4,
};

/// A word (or prefix) and what it does to the flag word.
struct FlagRule
{
    const char* word;
    FlagRuleOperation operation;
    std::uint32_t value;
};

/// The tables one kind of flag text is read with.
struct FlagTextTables
{
    /// Single-bit words in bit order: word i sets bit 1 << i.
    std::span<const char* const> bitWords;
    /// Whole-word rules; when no bit word matched, the first equal one applies.
    std::span<const FlagRule> wordRules;
    /// Prefix rules, tried after the word rules whether or not one applied; the first the
    /// piece begins with applies.
    std::span<const FlagRule> prefixRules;
};

/// The flag word of text starting from startWord. The text is split at every '|' (empty
/// pieces are kept and match nothing; nothing is trimmed; comparisons are exact and
/// case-sensitive). A piece equal to a bit word sets its bit and is done; otherwise the
/// word rules and then the prefix rules are tried. Unknown pieces change nothing; a null or
/// empty text gives startWord.
std::uint32_t parseFlagText(const char* text, std::uint32_t startWord, const FlagTextTables& tables);

} // namespace qz::engine::base
