#include "qz/engine/base/FlagTextParser.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using qz::engine::base::FlagRule;
using qz::engine::base::FlagRuleOperation;
using qz::engine::base::FlagTextTables;
using qz::engine::base::parseFlagText;

// Operations no engine table uses yet (XOR, the second OR code, unknown codes) and the order
// of bit words, word rules and prefix rules.
TEST(FlagTextParserTest, AppliesBitWordsThenWordRulesThenPrefixRules)
{
    constexpr const char* BITS[] = {"A", "B", "C"};
    constexpr FlagRule WORDS[] = {
        {"ToggleA", FlagRuleOperation::Xor, 0x1u},
        {"KeepLow", FlagRuleOperation::And, 0xFFu},
        {"Also", FlagRuleOperation::OrAlso, 0x100u},
        {"Nothing", static_cast<FlagRuleOperation>(7), 0xFFFFu},
        {"Pre_Word", FlagRuleOperation::Or, 0x200u},
        {"Pre_Word", FlagRuleOperation::Or, 0x400u},
    };
    constexpr FlagRule PREFIXES[] = {
        {"Pre_", FlagRuleOperation::Or, 0x1000u},
        {"Pre", FlagRuleOperation::Or, 0x2000u},
    };
    const FlagTextTables TABLES = {BITS, WORDS, PREFIXES};
    struct Case
    {
        const char* text;
        std::uint32_t start;
        std::uint32_t expected;
    } cases[] = {
        {"A|C", 0u, 0x5u},
        {"ToggleA|ToggleA|ToggleA", 0x2u, 0x3u},
        {"KeepLow", 0x1F0Fu, 0x0Fu},
        {"Also|Nothing", 0u, 0x100u},
        // The first equal word rule applies, then the first matching prefix as well.
        {"Pre_Word", 0u, 0x1200u},
        {"Pre_", 0u, 0x1000u},
        {"Prefix", 0u, 0x2000u},
        {"Pr", 0u, 0u},
        {"|a| A|A |", 0x40u, 0x40u},
        {nullptr, 0x40u, 0x40u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseFlagText(c.text, c.start, TABLES), c.expected) << (c.text != nullptr ? c.text : "(null)");
}

} // namespace
