#include "qz/container/BitSetType.h"

namespace qz::container {

BitSetType::BitSetType(const qz::string::DynamicString& name, std::uint32_t bitCount) : m_name(name)
{
    m_bitNames.resize(bitCount);
    m_defaultWords.resize(wordCountFor(bitCount), 0u);
}

std::int32_t BitSetType::findBit(const qz::string::DynamicString& name) const
{
    for (std::uint32_t i = 0; i < m_bitNames.size(); ++i)
    {
        if (m_bitNames[i] == name)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

void BitSetType::setBit(std::uint32_t position, const qz::string::DynamicString& name, bool on)
{
    if (position >= getBitCount())
        return;
    m_bitNames[position] = name;
    const std::uint32_t mask = 1u << (position % 32u);
    if (on)
        m_defaultWords[position / 32u] |= mask;
    else
        m_defaultWords[position / 32u] &= ~mask;
}

void BitSetType::setBitName(std::uint32_t position, const qz::string::DynamicString& name)
{
    if (position < getBitCount())
        m_bitNames[position] = name;
}

} // namespace qz::container
