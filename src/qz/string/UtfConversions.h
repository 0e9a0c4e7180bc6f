#pragma once

#include "qz/container/Vector.h"

#include <cstdint>

namespace qz::string {

class TemporaryHeapString;

// Conversions between UTF-8 (the engine's texts) and UTF-16 (what platform services hand
// out), one code point at a time. Anything invalid becomes U+FFFD and the conversion reports
// the input unclean: bad lead or continuation bytes, overlong forms, encoded surrogates,
// code points above U+10FFFF, cut-off sequences and unpaired UTF-16 surrogates.

constexpr std::uint32_t utfReplacementCharacter() { return 0xFFFD; }
constexpr std::uint32_t utfMaxCodePoint() { return 0x10FFFF; }
constexpr std::uint32_t utfHighSurrogateFirst() { return 0xD800; }
constexpr std::uint32_t utfHighSurrogateLast() { return 0xDBFF; }
constexpr std::uint32_t utfLowSurrogateFirst() { return 0xDC00; }
constexpr std::uint32_t utfLowSurrogateLast() { return 0xDFFF; }
/// Result of a unit or sequence that is invalid in itself.
constexpr int utfErrorInvalid() { return -1; }
/// Result of a unit or sequence that needed something else to follow (or a bad lead byte).
constexpr int utfErrorMalformed() { return -2; }

/// The code point of a UTF-16 unit, or of a surrogate pair: 1 or 2 units used; -1 for a
/// lone low surrogate, -2 for a high surrogate not followed by a low one (U+FFFD for both).
int decodeUtf16(std::uint16_t first, std::uint16_t second, std::uint32_t& codePoint);
/// The units of a code point: 2 for a pair, 1 for one unit (second 0); -1 with the unit
/// 0xFFFD for a surrogate code point or one above U+10FFFF.
int encodeUtf16(std::uint32_t codePoint, std::uint16_t& first, std::uint16_t& second);
/// The UTF-8 bytes of a code point and their count; a surrogate or a code point above
/// U+10FFFF is encoded as U+FFFD (3 bytes).
int encodeUtf8(std::uint32_t codePoint, std::uint8_t (&bytes)[4]);
/// The code point of the sequence starting with `lead` (the bytes after it as far as the
/// lead byte says): its length; -2 for an invalid lead byte; -1 for a bad continuation byte,
/// an overlong form, a surrogate or a value above U+10FFFF. U+FFFD on every failure.
int decodeUtf8(std::uint8_t lead, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint32_t& codePoint);

/// Appends the code point's UTF-8 bytes; false when it had to be replaced by U+FFFD.
bool appendCodePointAsUtf8(std::uint32_t codePoint, TemporaryHeapString& out);
/// Appends `count` UTF-16 units as UTF-8; false when any unit was invalid.
bool appendUtf16AsUtf8(const std::uint16_t* units, int count, TemporaryHeapString& out);
/// The same for units up to a zero unit.
bool appendUtf16TextAsUtf8(const std::uint16_t* units, TemporaryHeapString& out);

/// Appends a code point to a zero-terminated wide buffer (the zero unit stays last);
/// false when it had to be replaced by U+FFFD.
bool appendCodePointAsUtf16(std::uint32_t codePoint, qz::container::Vector<std::uint16_t>& wide);
/// Appends `count` UTF-8 bytes to a zero-terminated wide buffer; false when any sequence was
/// invalid. A sequence cut off by the end of the input ends the conversion.
bool appendUtf8AsUtf16(const char* bytes, int count, qz::container::Vector<std::uint16_t>& wide);
/// The same for a zero-ended text.
bool appendUtf8TextAsUtf16(const char* text, qz::container::Vector<std::uint16_t>& wide);

/// 1 to 4 from the lead byte; -1 for a continuation byte (10xxxxxx) or 11111xxx.
int utf8SequenceLength(std::uint8_t lead);
/// 1 to 4; -1 above U+10FFFF.
int utf8EncodedLength(std::uint32_t codePoint);
/// 2 for a high surrogate, -1 for a low one, else 1.
int utf16SequenceLength(std::uint16_t first);
/// 1 or 2; -1 for a surrogate code point or one above U+10FFFF.
int utf16EncodedLength(std::uint32_t codePoint);

} // namespace qz::string
