#include "qz/engine/base/filter/commonfilter/NamePattern.h"

#include <cctype>
#include <cstddef>

namespace qz::engine::base::filter::commonfilter {

namespace {

bool sameCharacter(char a, char b, bool ignoreCase)
{
    if (!ignoreCase)
        return a == b;
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool equalsAt(std::string_view text, std::size_t position, std::string_view part, bool ignoreCase)
{
    if (position > text.size() || text.size() - position < part.size())
        return false;
    for (std::size_t i = 0; i < part.size(); ++i)
    {
        if (!sameCharacter(text[position + i], part[i], ignoreCase))
            return false;
    }
    return true;
}

} // namespace

bool equalsText(std::string_view a, std::string_view b, bool ignoreCase)
{
    return a.size() == b.size() && equalsAt(a, 0, b, ignoreCase);
}

bool containsText(std::string_view text, std::string_view part, bool ignoreCase)
{
    for (std::size_t position = 0; position <= text.size(); ++position)
    {
        if (equalsAt(text, position, part, ignoreCase))
            return true;
    }
    return false;
}

bool matchesNamePattern(std::string_view text, std::string_view pattern, bool matchSubstring, bool ignoreCase)
{
    if (text == pattern)
        return true;
    if (pattern.size() < 2)
        return false;

    const bool anchoredStart = pattern.front() == '^';
    const bool anchoredEnd = pattern.back() == '$';
    if (anchoredStart && anchoredEnd)
        return equalsText(text, pattern.substr(1, pattern.size() - 2), ignoreCase);
    if (anchoredStart)
        return equalsAt(text, 0, pattern.substr(1), ignoreCase);
    if (anchoredEnd)
    {
        const std::string_view rest = pattern.substr(0, pattern.size() - 1);
        return text.size() >= rest.size() && equalsAt(text, text.size() - rest.size(), rest, ignoreCase);
    }

    if (ignoreCase && equalsText(text, pattern, true))
        return true;
    return matchSubstring && containsText(text, pattern, ignoreCase);
}

} // namespace qz::engine::base::filter::commonfilter
