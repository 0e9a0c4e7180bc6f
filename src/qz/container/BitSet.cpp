#include "qz/container/BitSet.h"

#include "qz/container/BitSetType.h"
#include "qz/container/BitSetTypeManager.h"
#include "qz/container/Vector.h"

#include <cstring>
#include <string_view>

namespace qz::container {

BitSet::BitSet() : BitSet(*BitSetTypeManager::getInstance()->getEmptyType())
{
}

BitSet::BitSet(const BitSetType& type) : BitSet(type, type.getDefaultWords())
{
}

BitSet::BitSet(const BitSetType& type, const std::uint32_t* words) : m_type(nullptr), m_word(0), m_wordCount(1)
{
    assignWords(&type, words);
}

BitSet::BitSet(const BitSet& other) : m_type(nullptr), m_word(0), m_wordCount(1)
{
    assignWords(other.m_type, other.getWords());
}

BitSet::BitSet(BitSet&& other) noexcept : m_type(other.m_type), m_wordCount(other.m_wordCount)
{
    if (m_wordCount == 1)
    {
        m_word = other.m_word;
    }
    else
    {
        // The heap words move; other keeps its type with words of its own, all zero, so
        // it stays a valid set.
        m_words = other.m_words;
        other.m_wordCount = 1;
        other.m_word = 0;
        other.m_type = BitSetTypeManager::getInstance()->getEmptyType();
    }
}

BitSet::~BitSet()
{
    releaseWords();
}

BitSet& BitSet::operator=(const BitSet& other)
{
    if (this != &other)
        assignWords(other.m_type, other.getWords());
    return *this;
}

BitSet& BitSet::operator=(BitSet&& other) noexcept
{
    if (this == &other)
        return *this;
    if (other.m_wordCount == 1)
    {
        releaseWords();
        m_type = other.m_type;
        m_wordCount = 1;
        m_word = other.m_word;
        return *this;
    }
    std::uint32_t* const taken = other.m_words;
    const std::uint32_t takenCount = other.m_wordCount;
    const BitSetType* const takenType = other.m_type;
    other.m_wordCount = 1;
    other.m_word = 0;
    other.m_type = BitSetTypeManager::getInstance()->getEmptyType();
    releaseWords();
    m_type = takenType;
    m_wordCount = takenCount;
    m_words = taken;
    return *this;
}

void BitSet::releaseWords()
{
    if (m_wordCount != 1)
        delete[] m_words;
    m_wordCount = 1;
    m_word = 0;
}

void BitSet::assignWords(const BitSetType* type, const std::uint32_t* source)
{
    const std::uint32_t count = type->getWordCount();
    if (count != m_wordCount)
    {
        releaseWords();
        if (count != 1)
        {
            m_words = new std::uint32_t[count];
            m_wordCount = count;
        }
    }
    m_type = type;
    std::memcpy(words(), source, count * sizeof(std::uint32_t));
}

void BitSet::setBit(std::uint32_t index)
{
    if (index / 32u < m_wordCount)
        words()[index / 32u] |= 1u << (index % 32u);
}

void BitSet::clearBit(std::uint32_t index)
{
    if (index / 32u < m_wordCount)
        words()[index / 32u] &= ~(1u << (index % 32u));
}

bool BitSet::isBitSet(std::uint32_t index) const
{
    return index / 32u < m_wordCount && (getWords()[index / 32u] & (1u << (index % 32u))) != 0;
}

void BitSet::setBit(const qz::string::DynamicString& name)
{
    const std::int32_t position = m_type->findBit(name);
    if (position >= 0)
        setBit(static_cast<std::uint32_t>(position));
}

void BitSet::clearBit(const qz::string::DynamicString& name)
{
    const std::int32_t position = m_type->findBit(name);
    if (position >= 0)
        clearBit(static_cast<std::uint32_t>(position));
}

bool BitSet::isBitSet(const qz::string::DynamicString& name) const
{
    const std::int32_t position = m_type->findBit(name);
    return position >= 0 && isBitSet(static_cast<std::uint32_t>(position));
}

void BitSet::setAllBits()
{
    std::memset(words(), 0xff, m_wordCount * sizeof(std::uint32_t));
}

void BitSet::clearAllBits()
{
    std::memset(words(), 0, m_wordCount * sizeof(std::uint32_t));
}

bool operator==(const BitSet& a, const BitSet& b)
{
    return a.m_type == b.m_type &&
           std::memcmp(a.getWords(), b.getWords(), a.m_wordCount * sizeof(std::uint32_t)) == 0;
}

namespace {

struct BitItem
{
    qz::string::DynamicString name;
    bool on;
};

bool isStripped(char c)
{
    return c == ' ' || c == '\t' || c == '{' || c == '}';
}

/// The items of the text after the type name: "name = 1" or "name = 0" separated by ", ".
void readItems(std::string_view body, Vector<BitItem>& items)
{
    while (!body.empty() && isStripped(body.front()))
        body.remove_prefix(1);
    while (!body.empty() && isStripped(body.back()))
        body.remove_suffix(1);
    for (;;)
    {
        const std::size_t end = body.find(", ");
        const std::string_view item = body.substr(0, end);
        const std::size_t separator = item.find(" = ");
        if (separator != std::string_view::npos && item.find(" = ", separator + 3) == std::string_view::npos)
        {
            const std::string_view value = item.substr(separator + 3);
            if (value == "1" || value == "0")
                items.pushBack(BitItem{qz::string::DynamicString(item.substr(0, separator)), value == "1"});
        }
        if (end == std::string_view::npos)
            break;
        body.remove_prefix(end + 2);
    }
}

} // namespace

bool BitSet::fromText(const char* text, BitSet& out, BitSetTypeManager& manager)
{
    const std::string_view whole(text != nullptr ? text : "");
    const std::size_t brace = whole.find('{');
    if (brace == std::string_view::npos)
    {
        out = BitSet(*manager.getEmptyType());
        return false;
    }
    Vector<BitItem> items;
    readItems(whole.substr(brace), items);

    const BitSetType* type = nullptr;
    if (brace > 0)
    {
        type = manager.findTypeByName(qz::string::DynamicString(whole.substr(0, brace)));
    }
    else
    {
        Vector<qz::string::DynamicString> names;
        for (const BitItem& item : items)
            names.pushBack(item.name);
        type = manager.findTypeForBitNames(names);
    }
    if (type == nullptr)
    {
        out = BitSet(*manager.getEmptyType());
        return false;
    }
    out = BitSet(*type);
    for (const BitItem& item : items)
    {
        if (item.on)
            out.setBit(item.name);
        else
            out.clearBit(item.name);
    }
    return true;
}

bool BitSet::fromText(const char* text, BitSet& out)
{
    return fromText(text, out, *BitSetTypeManager::getInstance());
}

} // namespace qz::container
