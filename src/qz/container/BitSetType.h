#pragma once

#include "qz/container/Vector.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::container {

/// A named, ordered list of bit names with a default value for each bit. Types are made
/// and owned by the BitSetTypeManager; a BitSet points at its type. Bit i lies in word
/// i / 32 at position i mod 32.
class BitSetType
{
public:
    /// A type of bitCount unnamed bits, all off by default, with index -1.
    BitSetType(const qz::string::DynamicString& name, std::uint32_t bitCount);

    BitSetType(const BitSetType&) = delete;
    BitSetType& operator=(const BitSetType&) = delete;

    /// The number of 32-bit words a set of bitCount bits needs: at least one.
    static std::uint32_t wordCountFor(std::uint32_t bitCount)
    {
        const std::uint32_t words = static_cast<std::uint32_t>((std::uint64_t{bitCount} + 31u) / 32u);
        return words == 0 ? 1u : words;
    }

    /// -1 until the manager is frozen, then the position in the name-sorted type list.
    std::int32_t getIndex() const { return m_index; }
    void setIndex(std::int32_t index) { m_index = index; }

    const qz::string::DynamicString& getName() const { return m_name; }
    std::uint32_t getBitCount() const { return m_bitNames.size(); }
    /// The name of bit position; position must be below the bit count.
    const qz::string::DynamicString& getBitName(std::uint32_t position) const { return m_bitNames[position]; }
    /// The position of the bit of that interned name, or -1.
    std::int32_t findBit(const qz::string::DynamicString& name) const;

    std::uint32_t getWordCount() const { return m_defaultWords.size(); }
    const std::uint32_t* getDefaultWords() const { return m_defaultWords.begin(); }

    /// Names the bit at position and sets or clears its default. A position at or beyond
    /// the bit count changes nothing.
    void setBit(std::uint32_t position, const qz::string::DynamicString& name, bool on);
    /// Renames the bit at position, keeping its default; nothing beyond the bit count.
    void setBitName(std::uint32_t position, const qz::string::DynamicString& name);

private:
    std::int32_t m_index = -1;
    qz::string::DynamicString m_name;
    Vector<qz::string::DynamicString> m_bitNames;
    Vector<std::uint32_t> m_defaultWords;
};

} // namespace qz::container
