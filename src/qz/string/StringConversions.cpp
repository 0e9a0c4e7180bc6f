#include "qz/string/StringConversions.h"

#include "qz/string/InlineHeapString.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace qz::string {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Every character a digit, or '-' as the first character.
bool hasIntegerCharacters(const char* text)
{
    for (const char* p = text; *p; ++p)
        if (!isDigit(*p) && !(*p == '-' && p == text))
            return false;
    return true;
}

/// Every character a digit; or '-' first; or '.' neither first nor last; or 'f' only last.
bool hasFloatCharacters(const char* text)
{
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        const bool first = i == 0;
        const bool last = i + 1 == length;
        if (!isDigit(c) && !(c == '-' && first) && !(c == '.' && !first && !last) && !(c == 'f' && last))
            return false;
    }
    return true;
}

/// The standard library's scanning of exactly one value; 0 stored on failure.
template <class T>
bool scanOne(const char* text, const char* format, T& value)
{
    if (std::sscanf(text, format, &value) == 1)
        return true;
    value = 0;
    return false;
}

bool hasHexPrefix(const char* text)
{
    return text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

/// The text without surrounding whitespace, held inline while short.
using TrimmedText = InlineHeapString<16>;

TrimmedText trimmed(const char* text)
{
    TrimmedText rest(text);
    rest.trimWhitespace();
    return rest;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool stringToBoolStrict(const char* text, bool& value)
{
    value = false;
    if (!text)
        return false;
    if (std::strcmp(text, "true") == 0)
    {
        value = true;
        return true;
    }
    return std::strcmp(text, "false") == 0;
}

bool stringToBool(const char* text, bool& value)
{
    if (stringToBoolStrict(text, value))
        return true;
    if (!text)
        return false;
    if (strcasecmp(text, "true") == 0)
    {
        value = true;
        return true;
    }
    return strcasecmp(text, "false") == 0;
}

bool stringToBoolLoose(const char* text, bool& value)
{
    if (stringToBool(text, value))
        return true;
    if (!text)
        return false;
    const TrimmedText rest = trimmed(text);
    if (rest.isEmpty())
    {
        value = false;
        return true;
    }
    if (rest.stringToBool(value))
        return true;
    int number = 0;
    const bool converted = rest.stringToInt(number);
    value = converted && number != 0;
    return converted;
}

bool stringToShort(const char* text, short& value)
{
    value = 0;
    return text && hasIntegerCharacters(text) && scanOne(text, "%hd", value);
}

bool stringToInt(const char* text, int& value)
{
    value = 0;
    return text && hasIntegerCharacters(text) && scanOne(text, "%d", value);
}

bool stringToUnsigned(const char* text, unsigned& value)
{
    value = 0;
    return text && hasIntegerCharacters(text) && scanOne(text, "%u", value);
}

bool stringToUnsignedShort(const char* text, unsigned short& value)
{
    value = 0;
    return text && hasIntegerCharacters(text) && scanOne(text, "%hu", value);
}

bool stringToHex(const char* text, unsigned& value)
{
    value = 0;
    return text && hasHexPrefix(text) && scanOne(text + 2, "%x", value);
}

bool stringToFloat(const char* text, float& value)
{
    value = 0;
    return text && hasFloatCharacters(text) && scanOne(text, "%f", value);
}

bool stringToDouble(const char* text, double& value)
{
    value = 0;
    return text && hasFloatCharacters(text) && scanOne(text, "%lf", value);
}

bool stringToNonIntegerFloat(const char* text, float& value)
{
    int integer = 0;
    if (stringToInt(text, integer))
    {
        value = 0;
        return false;
    }
    return stringToFloat(text, value);
}

bool stringToIntLoose(const char* text, int& value)
{
    if (stringToInt(text, value))
        return true;
    if (!text)
        return false;
    const TrimmedText rest = trimmed(text);
    if (rest.isEmpty())
    {
        value = 0;
        return true;
    }
    if (rest.stringToInt(value))
        return true;
    unsigned hex = 0;
    const bool converted = rest.stringToHex(hex);
    value = static_cast<int>(hex);
    return converted;
}

bool stringToHexLoose(const char* text, unsigned& value)
{
    if (stringToHex(text, value))
        return true;
    if (!text)
        return false;
    const TrimmedText rest = trimmed(text);
    if (rest.isEmpty())
    {
        value = 0;
        return true;
    }
    if (rest.stringToHex(value))
        return true;
    return scanOne(rest.getChars(), "%x", value);
}

bool stringToFloatLoose(const char* text, float& value)
{
    if (stringToFloat(text, value))
        return true;
    if (!text)
        return false;
    const TrimmedText rest = trimmed(text);
    if (rest.isEmpty())
    {
        value = 0;
        return true;
    }
    return rest.stringToFloat(value);
}

Hex32Reading stringToHex32(const char* text)
{
    Hex32Reading reading;
    reading.end = text;
    if (text == nullptr)
        return reading;
    const char* p = text;
    while (isSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    // The prefix counts only when a digit follows; "0x" alone is the digit 0.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && hexDigitValue(p[2]) >= 0)
        p += 2;
    std::uint64_t value = 0;
    for (int digit = hexDigitValue(*p); digit >= 0; digit = hexDigitValue(*++p))
    {
        reading.hasDigits = true;
        if (!reading.overflow)
        {
            value = value * 16 + static_cast<std::uint64_t>(digit);
            reading.overflow = value > 0xFFFFFFFFull;
        }
    }
    if (!reading.hasDigits)
        return reading;
    reading.end = p;
    if (reading.overflow)
    {
        reading.value = 0xFFFFFFFFu;
    }
    else
    {
        const auto magnitude = static_cast<std::uint32_t>(value);
        reading.value = negative ? 0u - magnitude : magnitude;
    }
    return reading;
}

void formatInt(int value, char (&buffer)[12])
{
    std::snprintf(buffer, sizeof buffer, "%d", value);
}

void formatUnsigned(unsigned value, char (&buffer)[12])
{
    std::snprintf(buffer, sizeof buffer, "%u", value);
}

void formatFloatFixed(float value, char (&buffer)[33])
{
    // Large values have more than 32 characters in fixed notation: they are cut, never
    // written past the buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
}

char toLowerCase(char character)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
}

} // namespace qz::string
