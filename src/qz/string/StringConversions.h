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

/// "%d" into a 12-byte buffer (room for "-2147483648").
void formatInt(int value, char (&buffer)[12]);
/// "%u" into a 12-byte buffer.
void formatUnsigned(unsigned value, char (&buffer)[12]);
/// Two decimals ("%.2f") into a 33-byte buffer; a longer result is cut to 32 characters.
void formatFloatFixed(float value, char (&buffer)[33]);

/// The standard library's lower case of a character (any byte value is safe).
char toLowerCase(char character);

} // namespace qz::string
