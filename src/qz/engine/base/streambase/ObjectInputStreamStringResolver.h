#pragma once

#include "qz/container/Vector.h"
#include "qz/lang/Endian.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::stream {
template <class Endian>
class InputStream;
}

namespace qz::engine::base::streambase {

/// The string tables at the start of an object stream being read: the dynamic table
/// (32-bit count), the older table it replaced (16-bit count, and then 16-bit indices in
/// the body) and the static table (16-bit count, its strings kept for the whole run).
class ObjectInputStreamStringResolver
{
public:
    static constexpr std::uint8_t DYNAMIC_MARKER[4] = {0x64, 0x53, 0x54, 0x00};
    static constexpr std::uint8_t OLD_MARKER[4] = {0x44, 0x53, 0x54, 0x00};
    static constexpr std::uint8_t STATIC_MARKER[4] = {0x53, 0x53, 0x54, 0x00};

    /// Reads the tables at the stream's position and leaves it where the body begins. A
    /// count larger than the bytes left (each string takes at least its terminator) marks
    /// the stream as damaged before anything is allocated.
    void readTables(qz::stream::InputStream<qz::lang::LittleEndian>& in);

    /// Reads a string index from the body (16-bit while the old table has strings, else
    /// 32-bit) and sets the target to that string. An index beyond the table leaves the
    /// target unchanged: false, without marking the stream.
    bool readString(qz::stream::InputStream<qz::lang::LittleEndian>& in, qz::string::DynamicString& target) const;
    /// The same read, answering the table's own string (null for an index beyond the
    /// table): no copy, so no string lock for a counted string.
    const qz::string::DynamicString* readStringEntry(qz::stream::InputStream<qz::lang::LittleEndian>& in) const;

    const qz::container::Vector<qz::string::DynamicString>& getDynamicTable() const { return m_dynamic; }
    const qz::container::Vector<qz::string::DynamicString>& getOldTable() const { return m_old; }
    const qz::container::Vector<qz::string::DynamicString>& getStaticTable() const { return m_static; }

private:
    qz::container::Vector<qz::string::DynamicString> m_dynamic;
    qz::container::Vector<qz::string::DynamicString> m_old;
    qz::container::Vector<qz::string::DynamicString> m_static;
};

} // namespace qz::engine::base::streambase
