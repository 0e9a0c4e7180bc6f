#include "qz/engine/base/FlagTextParser.h"

#include <cstddef>
#include <cstring>

namespace qz::engine::base {

namespace {

bool pieceEquals(const char* piece, std::size_t length, const char* word)
{
    return std::strlen(word) == length && std::memcmp(piece, word, length) == 0;
}

bool pieceBeginsWith(const char* piece, std::size_t length, const char* prefix)
{
    const std::size_t prefixLength = std::strlen(prefix);
    return prefixLength <= length && std::memcmp(piece, prefix, prefixLength) == 0;
}

std::uint32_t applyRule(const FlagRule& rule, std::uint32_t word)
{
    switch (rule.operation)
    {
    case FlagRuleOperation::Or:
    case FlagRuleOperation::OrAlso:
        return word | rule.value;
    case FlagRuleOperation::And:
        return word & rule.value;
    case FlagRuleOperation::Xor:
        return word ^ rule.value;
    }
    return word;
}

std::uint32_t applyPiece(const char* piece, std::size_t length, std::uint32_t word, const FlagTextTables& tables)
{
    for (std::size_t bit = 0; bit < tables.bitWords.size(); ++bit)
        if (pieceEquals(piece, length, tables.bitWords[bit]))
            return word | (1u << bit);
    for (const FlagRule& rule : tables.wordRules)
    {
        if (pieceEquals(piece, length, rule.word))
        {
            word = applyRule(rule, word);
            break;
        }
    }
    for (const FlagRule& rule : tables.prefixRules)
    {
        if (pieceBeginsWith(piece, length, rule.word))
        {
            word = applyRule(rule, word);
            break;
        }
    }
    return word;
}

} // namespace

std::uint32_t parseFlagText(const char* text, std::uint32_t startWord, const FlagTextTables& tables)
{
    std::uint32_t word = startWord;
    if (text == nullptr)
        return word;
    const char* piece = text;
    for (;;)
    {
        const char* bar = std::strchr(piece, '|');
        const std::size_t length = bar != nullptr ? static_cast<std::size_t>(bar - piece) : std::strlen(piece);
        word = applyPiece(piece, length, word, tables);
        if (bar == nullptr)
            return word;
        piece = bar + 1;
    }
}

} // namespace qz::engine::base
