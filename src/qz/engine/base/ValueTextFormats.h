#pragma once

#include "qz/engine/base/PropertyArrayTypes.h"
#include "qz/string/ShortString.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>

struct lua_State;

namespace qz::container {
class BitSet;
}

namespace qz::time {
class Time;
}

namespace qz::engine::base {

class GUID;
class ObjectProperty;

namespace treebase {
class IObjectTreeNode;
}

// The text of property values: script expressions that rebuild the value when run
// (VC3(1, 2.5, 0), UH_NONE, a quoted string). Options files, type and scene scripts,
// tostring in scripts, log lines and debug displays use them.

/// Capacities of the fixed texts; longer texts are cut there.
constexpr std::uint32_t VC2_TEXT_CAPACITY = 128;
constexpr std::uint32_t VC3_TEXT_CAPACITY = 150;
constexpr std::uint32_t VC4_TEXT_CAPACITY = 64;
constexpr std::uint32_t COL_TEXT_CAPACITY = 256;
constexpr std::uint32_t QUAT_TEXT_CAPACITY = 256;
constexpr std::uint32_t TIME_TEXT_CAPACITY = 128;
/// Buffers of the handle and GUID texts (at most 255 characters).
constexpr std::size_t HANDLE_TEXT_BUFFER_SIZE = 256;

/// One vector or colour component as printed: rounded to four decimals (halves upward, in
/// double, stored as float) and the fewest decimals that show the rounded value, at most 5
/// below 1, one fewer per further digit before the point, none from 10000 on.
struct FormattedComponent
{
    int precision;
    float rounded;
};
FormattedComponent formatComponent(float value);

/// "VC2(x, y)", "VC3(x, y, z)", "VC4(x, y, z, w)", "COL(r, g, b)" with formatted components.
qz::string::ShortString<VC2_TEXT_CAPACITY> formatVC2(const qz::math::Vec2<float>& value);
qz::string::ShortString<VC3_TEXT_CAPACITY> formatVC3(const qz::math::Vec3<float>& value);
qz::string::ShortString<VC4_TEXT_CAPACITY> formatVC4(const qz::math::Vec4<float>& value);
qz::string::ShortString<COL_TEXT_CAPACITY> formatCOL(const qz::math::Color3<float>& value);
/// "QUAT(%g, %g, %g, %g)", unrounded.
qz::string::ShortString<QUAT_TEXT_CAPACITY> formatQUAT(const qz::math::Quaternion<float>& value);
/// "Time('%f')" of the seconds modulo 16384 (keeping the sign), as a 32-bit float.
qz::string::ShortString<TIME_TEXT_CAPACITY> formatTime(const qz::time::Time& value);

// Handle and GUID texts into a buffer of capacity bytes (cut and terminated); each returns
// the characters written.
/// "GUID_NONE" or "GUID('0x%08X','0x%08X','0x%08X','0x%08X')".
std::size_t formatGUID(char* buffer, std::size_t capacity, const GUID& value);
/// "UH_NONE" or "UH('0x%08X')".
std::size_t formatUH(char* buffer, std::size_t capacity, handle::UH value);
/// "StateContextHandle(<context UH>, <object UH>)".
std::size_t formatStateContextHandle(char* buffer, std::size_t capacity, const handle::StateContextHandle& value);
/// "GlobalContextHandle(<UH>, <StateContextHandle>)" into a buffer of HANDLE_TEXT_BUFFER_SIZE.
std::size_t formatGlobalContextHandle(char (&buffer)[HANDLE_TEXT_BUFFER_SIZE], const handle::GlobalContextHandle& value);

// The same texts written to a text stream (the text hooks of the script classes).
void writeVC2(std::ostream& out, const qz::math::Vec2<float>& value);
void writeVC3(std::ostream& out, const qz::math::Vec3<float>& value);
void writeVC4(std::ostream& out, const qz::math::Vec4<float>& value);
void writeCOL(std::ostream& out, const qz::math::Color3<float>& value);
void writeQUAT(std::ostream& out, const qz::math::Quaternion<float>& value);
void writeTime(std::ostream& out, const qz::time::Time& value);
void writeGUID(std::ostream& out, const GUID& value);
void writeUH(std::ostream& out, handle::UH value);
void writeStateContextHandle(std::ostream& out, const handle::StateContextHandle& value);
void writeGlobalContextHandle(std::ostream& out, const handle::GlobalContextHandle& value);
/// BitSet("Type{ a = 1, b = 0 }"); a type without bits gives BitSet("Type{  }").
void writeBitSet(std::ostream& out, const qz::container::BitSet& value);

// Appending the texts to messages.
void appendGUIDAsText(qz::string::TemporaryHeapString& text, const GUID& value);
void appendUHAsText(qz::string::TemporaryHeapString& text, handle::UH value);
void appendStateContextHandleAsText(qz::string::TemporaryHeapString& text, const handle::StateContextHandle& value);
void appendGlobalContextHandleAsText(qz::string::TemporaryHeapString& text,
                                     const handle::GlobalContextHandle& value);

/// The text in double quotes as a script string literal: backslashes and double quotes get
/// a backslash, and line breaks and the other control characters are written as \ddd
/// (three decimal digits), so the literal stays on its line. Scripts and the options file
/// reader turn it back into the text.
qz::string::TemporaryHeapString quoteString(const qz::string::TemporaryHeapString& text);
/// The same quoted text written to a text stream (the array texts).
void writeQuotedString(std::ostream& out, const char* chars, std::size_t length);

/// Reads a GUID text: "GUID_NONE", or the GUID form with four hexadecimal words. Malformed
/// text sets error and gives the none GUID; well-formed words that are no valid GUID give
/// the none GUID without error.
GUID parseGUID(const char* text, bool& error);

/// The value of the property for the object as a script expression: what the script
/// language's tostring makes of the property's script value, quoted when that value is a
/// string. Empty when tostring is missing, fails or gives no text.
qz::string::TemporaryHeapString getValueAsText(const ObjectProperty& property, const treebase::IObjectTreeNode* obj,
                                               lua_State* L);

} // namespace qz::engine::base
