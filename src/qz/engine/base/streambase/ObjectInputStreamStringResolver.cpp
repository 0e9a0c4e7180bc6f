#include "qz/engine/base/streambase/ObjectInputStreamStringResolver.h"

#include "qz/stream/InputStream.h"

#include <cstring>

namespace qz::engine::base::streambase {

namespace {

using ByteReader = qz::stream::InputStream<qz::lang::LittleEndian>;

/// Consumes the marker when the bytes at the position are exactly it.
bool takeMarker(ByteReader& in, const std::uint8_t (&marker)[4])
{
    if (in.getBytesLeft() < sizeof marker || std::memcmp(in.getData() + in.getPosition(), marker, sizeof marker) != 0)
        return false;
    in.skip(sizeof marker);
    return true;
}

/// Reads one table after its marker: the version byte (anything but 1 leaves the table
/// empty, the byte consumed), the count, then the zero-terminated strings.
void readTable(ByteReader& in, bool wideCount, bool permanent, qz::container::Vector<qz::string::DynamicString>& table)
{
    if (in.read8() != 0x01)
        return;
    const std::uint32_t count = wideCount ? in.read32() : in.read16();
    if (count > in.getBytesLeft())
    {
        // Every string takes at least its terminator: a larger count belongs to a damaged
        // stream, so it is refused before anything is allocated for it.
        in.skip(in.getBytesLeft() + 1);
        return;
    }
    table.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::uint32_t start = in.getPosition();
        const char* text = in.readCString();
        if (in.hasError())
            return;
        const std::size_t length = in.getPosition() - start - 1;
        table.pushBack(permanent ? qz::string::DynamicString::constructPermanentChars(text, length)
                                 : qz::string::DynamicString(text, length));
    }
}

} // namespace

void ObjectInputStreamStringResolver::readTables(ByteReader& in)
{
    if (takeMarker(in, OLD_MARKER))
        readTable(in, false, false, m_old);
    if (m_old.empty() && takeMarker(in, DYNAMIC_MARKER))
        readTable(in, true, false, m_dynamic);
    if (takeMarker(in, STATIC_MARKER))
        readTable(in, false, true, m_static);
}

const qz::string::DynamicString* ObjectInputStreamStringResolver::readStringEntry(ByteReader& in) const
{
    const bool old = !m_old.empty();
    // Judged by the bytes left, not the error flag, which an earlier read may have set.
    const bool complete = in.getBytesLeft() >= (old ? 2u : 4u);
    const std::uint32_t index = old ? in.read16() : in.read32();
    const auto& table = old ? m_old : m_dynamic;
    if (!complete || index >= table.size())
        return nullptr;
    return &table[index];
}

bool ObjectInputStreamStringResolver::readString(ByteReader& in, qz::string::DynamicString& target) const
{
    const qz::string::DynamicString* entry = readStringEntry(in);
    if (entry == nullptr)
        return false;
    target = *entry;
    return true;
}

} // namespace qz::engine::base::streambase
