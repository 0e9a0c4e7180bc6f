#pragma once

#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::container {

class BitSetType;
class BitSetTypeManager;

/// A set of bits of one BitSetType. A set whose type needs one word (up to 32 bits, also
/// none) keeps it inline; a larger one owns a heap array of (bit count + 31) / 32 words.
/// Bit i is bit i mod 32 of word i / 32. A new set starts from its type's default bits.
///
/// Indices are checked against the words the set holds (word count times 32), not
/// against the bit count: an index beyond them is ignored and tests as clear.
class BitSet
{
public:
    /// A set of the process's type "Empty".
    BitSet();
    /// A set of type holding the type's default bits.
    explicit BitSet(const BitSetType& type);
    /// A set of type holding a copy of words, type.getWordCount() of them.
    BitSet(const BitSetType& type, const std::uint32_t* words);
    BitSet(const BitSet& other);
    BitSet(BitSet&& other) noexcept;
    ~BitSet();

    BitSet& operator=(const BitSet& other);
    BitSet& operator=(BitSet&& other) noexcept;

    const BitSetType& getType() const { return *m_type; }
    std::uint32_t getWordCount() const { return m_wordCount; }
    const std::uint32_t* getWords() const { return m_wordCount == 1 ? &m_word : m_words; }

    void setBit(std::uint32_t index);
    void clearBit(std::uint32_t index);
    bool isBitSet(std::uint32_t index) const;

    /// By interned name; a name the type does not have is ignored (and tests as clear).
    void setBit(const qz::string::DynamicString& name);
    void clearBit(const qz::string::DynamicString& name);
    bool isBitSet(const qz::string::DynamicString& name) const;

    /// Every word all ones, the bits beyond the bit count included.
    void setAllBits();
    /// Every word zero.
    void clearAllBits();

    /// Same type and same bits.
    friend bool operator==(const BitSet& a, const BitSet& b);
    friend bool operator!=(const BitSet& a, const BitSet& b) { return !(a == b); }

    /// Reads "TypeName{ a = 1, b = 0 }" with the types of manager: the type is the
    /// registered one named by the text before the first "{", or, with no name there, the
    /// type findTypeForBitNames picks from the listed names. The set starts from the
    /// type's defaults; each listed bit of the type is then set (1) or cleared (0) in
    /// order; items that are not exactly "name = 1" or "name = 0", and names the type
    /// lacks, are ignored. False, with out a set of the type "Empty", when the text has no
    /// "{" or no type fits.
    static bool fromText(const char* text, BitSet& out, BitSetTypeManager& manager);
    /// The same with the process's manager.
    static bool fromText(const char* text, BitSet& out);

private:
    std::uint32_t* words() { return m_wordCount == 1 ? &m_word : m_words; }
    /// Takes type and its word count and copies words, releasing what the set held.
    void assignWords(const BitSetType* type, const std::uint32_t* source);
    void releaseWords();

    const BitSetType* m_type;
    union
    {
        std::uint32_t m_word;
        std::uint32_t* m_words;
    };
    std::uint32_t m_wordCount;
};

} // namespace qz::container
