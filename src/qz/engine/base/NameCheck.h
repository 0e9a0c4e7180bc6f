#pragma once

#include <cstdint>

namespace qz::string {
class DynamicString;
class TemporaryHeapString;
} // namespace qz::string

namespace qz::engine::base {

// Texts typed by users or read from data (object names, resource and font names, labels)
// pass through these before they are used as keys. The sanitisers keep the length: each
// replaced character is replaced one for one. A DynamicString is replaced by the interned
// result; a TemporaryHeapString is edited in place.

/// Every character but a-z, A-Z, 0-9 and '_' becomes '_'.
void sanitiseIdentifier(qz::string::DynamicString& text);
void sanitiseIdentifier(qz::string::TemporaryHeapString& text);
/// Every character but the identifier characters, '/', '.', '@', '[' and ']' becomes '_'.
void sanitisePathName(qz::string::DynamicString& text);
void sanitisePathName(qz::string::TemporaryHeapString& text);
/// Every carriage return and line feed becomes a blank.
void makeSingleLine(qz::string::DynamicString& text);
void makeSingleLine(qz::string::TemporaryHeapString& text);

/// Whether every character is an identifier character; true for the empty text.
bool isIdentifier(const qz::string::DynamicString& text);
/// The first position at which part occurs in text, or -1. The empty part is found at 0.
std::int32_t findSubstring(const qz::string::DynamicString& text, const char* part);
bool containsSubstring(const qz::string::DynamicString& text, const char* part);
/// Whether the text has the shape of a reference name: empty, an identifier, or a name that
/// starts with an identifier character, has at most six at signs, brackets only beside an
/// at sign, and not many more dots than at signs (cooked physics files and "ModCom" names
/// may have any number of dots).
bool isValidReferenceName(const qz::string::DynamicString& text);

} // namespace qz::engine::base
