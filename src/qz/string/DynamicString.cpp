#include "qz/string/DynamicString.h"

#include "qz/string/StringImplData.h"

namespace qz::string {

namespace {

// Texts given as a plain pointer: null reads as the empty text.
std::size_t textLength(const char* text)
{
    return text == nullptr ? 0 : std::strlen(text);
}

// Byte order of the comparisons: unsigned, up to the first terminator.
int compareText(const char* chars, const char* text)
{
    return std::strcmp(chars, text == nullptr ? "" : text);
}

} // namespace

DynamicString::DynamicString(const char* chars, std::size_t length) : DynamicString()
{
    StringImplData::internChars(m_chars, chars, length, false);
}

DynamicString::DynamicString(const char* chars, std::size_t length, bool permanent) : DynamicString()
{
    StringImplData::internChars(m_chars, chars, length, permanent);
}

DynamicString::DynamicString(std::string_view text) : DynamicString()
{
    StringImplData::internChars(m_chars, text.data(), text.size(), false);
}

DynamicString DynamicString::constructStatic(const char* text)
{
    return DynamicString(text, textLength(text), true);
}

DynamicString DynamicString::constructPermanentChars(const char* chars, std::size_t length)
{
    return DynamicString(chars, length, true);
}

DynamicString DynamicString::constructPermanentCopy(const DynamicString& other)
{
    DynamicString copy(other);
    copy.makePermanent();
    return copy;
}

DynamicString& DynamicString::operator=(const char* text)
{
    // The text may be this string's own characters: intern it before dropping the hold.
    DynamicString temporary(text);
    detail::assignHandle(m_chars, temporary.m_chars);
    return *this;
}

void DynamicString::initStatic(const char* text)
{
    DynamicString permanent = constructStatic(text);
    detail::assignHandle(m_chars, permanent.m_chars);
}

void DynamicString::makePermanent()
{
    StringImplData::makePermanent(m_chars);
}

void DynamicString::getPermanentChars(const DynamicString& source, const char*& target)
{
    DynamicString temporary(source);
    temporary.makePermanent();
    target = temporary.m_chars;
}

bool DynamicString::equalsText(const char* text) const
{
    return compareText(m_chars, text) == 0;
}

bool DynamicString::lessThanText(const char* text) const
{
    return compareText(m_chars, text) < 0;
}

bool DynamicString::lessThan(const DynamicString& other) const
{
    return std::strcmp(m_chars, other.m_chars) < 0;
}

} // namespace qz::string
