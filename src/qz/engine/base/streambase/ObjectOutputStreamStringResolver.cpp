#include "qz/engine/base/streambase/ObjectOutputStreamStringResolver.h"

#include "qz/stream/OutputStream.h"

namespace qz::engine::base::streambase {

std::uint32_t ObjectOutputStreamStringResolver::getIndex(const qz::string::DynamicString& text)
{
    const auto [entry, added] = m_indices.try_emplace(text.getChars(), m_strings.size());
    if (added)
        m_strings.pushBack(text);
    return entry->second;
}

void ObjectOutputStreamStringResolver::writeTable(qz::stream::OutputStream<qz::lang::LittleEndian>& out) const
{
    if (m_strings.empty())
        return;
    out.writeBytes(MARKER, sizeof MARKER);
    out.write8(TABLE_VERSION);
    out.write32(m_strings.size());
    // Readers take each entry up to its first zero byte, so a text holding one is stored
    // up to it; the entries after it still line up with their indices.
    for (const qz::string::DynamicString& text : m_strings)
        out.writeCString(text.getChars());
}

} // namespace qz::engine::base::streambase
