#include "qz/engine/base/NameCheck.h"

#include "qz/string/DynamicString.h"
#include "qz/string/InlineHeapString.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstring>

namespace qz::engine::base {

namespace {

using qz::string::DynamicString;
using qz::string::TemporaryHeapString;

bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isPathNameChar(char c)
{
    return isIdentifierChar(c) || c == '/' || c == '.' || c == '@' || c == '[' || c == ']';
}

bool isNotLineBreak(char c)
{
    return c != '\r' && c != '\n';
}

/// The replaced text, built in a scratch text that stays inline up to 128 characters.
template <typename Keep>
void replaceChars(DynamicString& text, Keep keep, char replacement)
{
    const auto length = static_cast<std::uint32_t>(text.getLength());
    qz::string::InlineHeapString<128> scratch;
    for (std::uint32_t i = 0; i < length; ++i)
    {
        const char c = text.charAt(static_cast<int>(i));
        scratch.appendChar(keep(c) ? c : replacement);
    }
    text = DynamicString(scratch.getChars(), scratch.getLength());
}

template <typename Keep>
void replaceChars(TemporaryHeapString& text, Keep keep, char replacement)
{
    char* chars = text.getChars();
    for (std::uint32_t i = 0; i < text.getLength(); ++i)
        if (!keep(chars[i]))
            chars[i] = replacement;
}

/// The texts that name cooked physics files or mod content may hold any number of dots.
bool mayHaveManyDots(const DynamicString& text)
{
    return containsSubstring(text, ".smcook") || containsSubstring(text, ".cmcook") ||
           containsSubstring(text, ".ccmcook") || containsSubstring(text, "ModCom");
}

} // namespace

void sanitiseIdentifier(DynamicString& text)
{
    replaceChars(text, isIdentifierChar, '_');
}

void sanitiseIdentifier(TemporaryHeapString& text)
{
    replaceChars(text, isIdentifierChar, '_');
}

void sanitisePathName(DynamicString& text)
{
    replaceChars(text, isPathNameChar, '_');
}

void sanitisePathName(TemporaryHeapString& text)
{
    replaceChars(text, isPathNameChar, '_');
}

void makeSingleLine(DynamicString& text)
{
    replaceChars(text, isNotLineBreak, ' ');
}

void makeSingleLine(TemporaryHeapString& text)
{
    replaceChars(text, isNotLineBreak, ' ');
}

bool isIdentifier(const DynamicString& text)
{
    for (char c : text.toStringView())
        if (!isIdentifierChar(c))
            return false;
    return true;
}

std::int32_t findSubstring(const DynamicString& text, const char* part)
{
    if (part == nullptr)
        return -1;
    const std::size_t partLength = std::strlen(part);
    const std::size_t length = static_cast<std::size_t>(text.getLength());
    if (partLength > length)
        return -1;
    for (std::size_t position = 0; position + partLength <= length; ++position)
        if (std::memcmp(text.getChars() + position, part, partLength) == 0)
            return static_cast<std::int32_t>(position);
    return -1;
}

bool containsSubstring(const DynamicString& text, const char* part)
{
    return findSubstring(text, part) != -1;
}

bool isValidReferenceName(const DynamicString& text)
{
    if (text.isEmpty() || isIdentifier(text))
        return true;
    if (!isIdentifierChar(text.charAt(0)))
        return false;

    int dots = 0;
    int atSigns = 0;
    int brackets = 0;
    for (char c : text.toStringView())
    {
        if (c == '.')
            ++dots;
        else if (c == '@')
            ++atSigns;
        else if (c == '[' || c == ']')
            ++brackets;
    }
    if (!mayHaveManyDots(text) && dots > 2 && dots > atSigns + 8)
        return false;
    if (atSigns > 6)
        return false;
    if (brackets > 0 && atSigns == 0)
        return false;
    return true;
}

} // namespace qz::engine::base
