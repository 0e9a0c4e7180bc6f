#pragma once

#include "qz/container/Vector.h"
#include "qz/lang/Endian.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <unordered_map>

namespace qz::stream {
template <class Endian>
class OutputStream;
}

namespace qz::engine::base::streambase {

/// The string table of an object stream being written: every interned string gets an
/// index in order of first use, and the table is written once, in front of the body, when
/// the stream is finished. Only the dynamic table is kept: nothing in the engine writes
/// static strings, and readers accept a stream without them.
class ObjectOutputStreamStringResolver
{
public:
    /// The table's marker: the letters d, S, T and a zero byte.
    static constexpr std::uint8_t MARKER[4] = {0x64, 0x53, 0x54, 0x00};
    /// The byte that follows the marker.
    static constexpr std::uint8_t TABLE_VERSION = 0x01;

    /// The index of the string, giving it the next free one on its first use.
    std::uint32_t getIndex(const qz::string::DynamicString& text);
    std::uint32_t getCount() const { return m_strings.size(); }
    const qz::string::DynamicString& getString(std::uint32_t index) const { return m_strings[index]; }

    /// Writes the table (marker, version byte, 32-bit count, the texts each with a zero
    /// byte); nothing when no string was used.
    void writeTable(qz::stream::OutputStream<qz::lang::LittleEndian>& out) const;

private:
    qz::container::Vector<qz::string::DynamicString> m_strings;
    /// Equal texts share one record, so a record's character pointer identifies its text;
    /// the table keeps a hold on every record, so the pointers stay valid.
    std::unordered_map<const char*, std::uint32_t> m_indices;
};

} // namespace qz::engine::base::streambase
