#pragma once

#include <cstdint>

namespace qz::string {

// Parsers: each stores the value and returns true on success; on failure the value is set
// to 0 (false for booleans). The strict parsers first check every character, so a space,
// a '+', an exponent or a thousands separator is refused even where the standard library's
// formatted scanning would accept it; the conversion itself is that scanning, which must
// convert exactly one value. A null text is refused.

/// Exactly "true" or "false".
bool stringToBoolStrict(const char* text, bool& value);
/// "true" or "false" in any letter case.
bool stringToBool(const char* text, bool& value);
/// As stringToBool; else on the text without surrounding whitespace: empty is false,
/// "true"/"false" in any case, or an integer (non-zero is true).
bool stringToBoolLoose(const char* text, bool& value);

/// Digits, with an optional leading '-'; "%hd".
bool stringToShort(const char* text, short& value);
/// Digits, with an optional leading '-'; "%d".
bool stringToInt(const char* text, int& value);
/// Digits, with an optional leading '-'; "%u" (a negative value wraps as "%u" does).
bool stringToUnsigned(const char* text, unsigned& value);
/// Digits, with an optional leading '-'; "%hu".
bool stringToUnsignedShort(const char* text, unsigned short& value);
/// "0x" or "0X", then what "%x" converts.
bool stringToHex(const char* text, unsigned& value);
/// Digits; '-' only first; '.' neither first nor last; 'f' only last; "%f".
bool stringToFloat(const char* text, float& value);
/// The characters of stringToFloat; "%lf".
bool stringToDouble(const char* text, double& value);
/// As stringToFloat, but refuses what stringToInt accepts ("3" fails, "3.0" passes).
bool stringToNonIntegerFloat(const char* text, float& value);

/// stringToInt; else on the text without surrounding whitespace: empty is 0, then
/// stringToInt, then stringToHex.
bool stringToIntLoose(const char* text, int& value);
/// stringToHex; else on the text without surrounding whitespace: empty is 0, then
/// stringToHex, then "%x" without the prefix.
bool stringToHexLoose(const char* text, unsigned& value);
/// stringToFloat; else on the text without surrounding whitespace: empty is 0, then stringToFloat.
bool stringToFloatLoose(const char* text, float& value);

/// What stringToHex32 read.
struct Hex32Reading
{
    /// The number; 0xFFFFFFFF when it overflowed, 0 without digits.
    std::uint32_t value = 0;
    bool hasDigits = false;
    /// The digits gave more than 32 bits (value saturated).
    bool overflow = false;
    /// The first character after the number; the text itself without digits.
    const char* end = nullptr;
};
/// The leading unsigned 32-bit hexadecimal number of text, independent of the width of
/// the C library's long: white space, an optional sign (a '-' negates modulo 2^32), an
/// optional 0x or 0X prefix, then digits up to the first other character. An overflowing
/// value saturates, whatever the sign. A null text reads as no digits.
Hex32Reading stringToHex32(const char* text);

/// "%d" into a 12-byte buffer (room for "-2147483648").
void formatInt(int value, char (&buffer)[12]);
/// "%u" into a 12-byte buffer.
void formatUnsigned(unsigned value, char (&buffer)[12]);
/// Two decimals ("%.2f") into a 33-byte buffer; a longer result is cut to 32 characters.
void formatFloatFixed(float value, char (&buffer)[33]);

/// The standard library's lower case of a character (any byte value is safe).
char toLowerCase(char character);

} // namespace qz::string
