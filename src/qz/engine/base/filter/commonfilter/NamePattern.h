#pragma once

#include <string_view>

namespace qz::engine::base::filter::commonfilter {

/// Whether text matches pattern as the name filters read patterns: equal bytes always match;
/// otherwise a pattern of at least two characters may be anchored with a leading "^" (text
/// begins with the rest), a trailing "$" (text ends with the rest) or both (text is the
/// rest), compared ignoring case when ignoreCase is set; an unanchored pattern matches a text
/// equal to it ignoring case (with ignoreCase), else one that contains it (with
/// matchSubstring). Ignoring case is the C library's tolower on each character.
bool matchesNamePattern(std::string_view text, std::string_view pattern, bool matchSubstring, bool ignoreCase);

/// Same length and the same characters, after tolower when ignoreCase is set.
bool equalsText(std::string_view a, std::string_view b, bool ignoreCase);

/// Whether part occurs in text, the positions 0 to text's length tried in order; an empty
/// part occurs in every text.
bool containsText(std::string_view text, std::string_view part, bool ignoreCase);

} // namespace qz::engine::base::filter::commonfilter
