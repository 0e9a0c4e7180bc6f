#include "qz/string/StringConversions.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace qz::string {
namespace {

template <class T>
struct ParseCase
{
    const char* text;
    bool accepted;
    T value;
};

/// Runs a parser over a table; a refused text must leave 0 (false) however the value started.
template <class T, class Parser>
void checkTable(const char* name, Parser parse, std::initializer_list<ParseCase<T>> cases)
{
    for (const ParseCase<T>& c : cases)
    {
        T value = T(99);
        const bool accepted = parse(c.text, value);
        EXPECT_EQ(accepted, c.accepted) << name << "(\"" << (c.text ? c.text : "null") << "\")";
        EXPECT_EQ(value, c.accepted ? c.value : T(0)) << name << "(\"" << (c.text ? c.text : "null") << "\")";
    }
}

TEST(StringConversionsTest, Booleans)
{
    checkTable<bool>("stringToBoolStrict", stringToBoolStrict,
                     {{"true", true, true}, {"false", true, false}, {"TRUE", false, false},
                      {" true", false, false}, {"1", false, false}, {"", false, false}, {nullptr, false, false}});
    checkTable<bool>("stringToBool", stringToBool,
                     {{"true", true, true}, {"TRUE", true, true}, {"False", true, false}, {"tRuE", true, true},
                      {" true", false, false}, {"yes", false, false}, {"truex", false, false}});
    checkTable<bool>("stringToBoolLoose", stringToBoolLoose,
                     {{"True", true, true}, {" 1 ", true, true}, {" 0 ", true, false}, {"", true, false},
                      {" \t\r\n", true, false}, {"\tFALSE ", true, false}, {" true\n", true, true},
                      {"-3", true, true}, {"yes", false, false}, {"0x1", false, false}, {"1 1", false, false}});
}

TEST(StringConversionsTest, Integers)
{
    checkTable<int>("stringToInt", stringToInt,
                    {{"-12", true, -12}, {"0", true, 0}, {"007", true, 7}, {"2147483647", true, 2147483647},
                     {"+12", false, 0}, {" 12", false, 0}, {"12 ", false, 0}, {"1-2", false, 0},
                     {"", false, 0}, {"-", false, 0}, {"1,000", false, 0}, {"1e3", false, 0},
                     {"0x10", false, 0}, {"1.0", false, 0}, {nullptr, false, 0}});
    checkTable<short>("stringToShort", stringToShort,
                      {{"-32768", true, -32768}, {"123", true, 123}, {"+1", false, 0}, {"1 ", false, 0}});
    // The character check lets a leading '-' through; "%u" then wraps it.
    checkTable<unsigned>("stringToUnsigned", stringToUnsigned,
                         {{"4294967295", true, 4294967295u}, {"-1", true, 4294967295u}, {"+1", false, 0},
                          {"", false, 0}});
    checkTable<unsigned short>("stringToUnsignedShort", stringToUnsignedShort,
                               {{"65535", true, 65535}, {"12", true, 12}, {"1.5", false, 0}});
}

TEST(StringConversionsTest, Hex)
{
    checkTable<unsigned>("stringToHex", stringToHex,
                         {{"0x1F", true, 31}, {"0X1f", true, 31}, {"0xFFFFFFFF", true, 0xFFFFFFFFu},
                          {"0x0", true, 0}, {"1F", false, 0}, {"0x", false, 0}, {"x1F", false, 0},
                          {"0xG", false, 0}, {" 0x1F", false, 0}, {"", false, 0}, {nullptr, false, 0}});
}

TEST(StringConversionsTest, Hex32ReadsLeadingNumber)
{
    struct Case
    {
        const char* text;
        std::uint32_t value;
        bool hasDigits;
        bool overflow;
        std::size_t consumed;  // characters before end
    };
    const Case cases[] = {
            {"0x1A2b", 0x1A2Bu, true, false, 6},
            {"1a2B", 0x1A2Bu, true, false, 4},
            {"  \t\n+0XfF", 0xFFu, true, false, 9},
            {"-1", 0xFFFFFFFFu, true, false, 2},           // a sign negates modulo 2^32
            {"-0x10", 0xFFFFFFF0u, true, false, 5},
            {"FFFFFFFF", 0xFFFFFFFFu, true, false, 8},
            {"00000000FFFFFFFF", 0xFFFFFFFFu, true, false, 16}, // leading zeros add no bits
            {"100000000", 0xFFFFFFFFu, true, true, 9},   // saturates
            {"-100000000", 0xFFFFFFFFu, true, true, 10}, // saturates whatever the sign
            {"12g4", 0x12u, true, false, 2},              // stops at the first other character
            {"0x", 0u, true, false, 1},                   // the prefix alone is the digit 0
            {"0xg", 0u, true, false, 1},
            {"", 0u, false, false, 0},
            {"  ", 0u, false, false, 0},                  // no digits: end is the text itself
            {"-", 0u, false, false, 0},
            {"x1", 0u, false, false, 0},
            {"- 1", 0u, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const Hex32Reading reading = stringToHex32(c.text);
        EXPECT_EQ(reading.value, c.value);
        EXPECT_EQ(reading.hasDigits, c.hasDigits);
        EXPECT_EQ(reading.overflow, c.overflow);
        EXPECT_EQ(reading.end, c.text + c.consumed);
    }
    const Hex32Reading none = stringToHex32(nullptr);
    EXPECT_FALSE(none.hasDigits);
    EXPECT_EQ(none.value, 0u);
}

TEST(StringConversionsTest, Floats)
{
    checkTable<float>("stringToFloat", stringToFloat,
                      {{"1.5f", true, 1.5f}, {"-0.5", true, -0.5f}, {"12", true, 12.0f}, {"-.5", true, -0.5f},
                       {"3.25", true, 3.25f}, {".5", false, 0}, {"5.", false, 0}, {"1e3", false, 0},
                       {"1.5ff", false, 0}, {"1.5F", false, 0}, {"f", false, 0}, {"-", false, 0},
                       {"+1.5", false, 0}, {" 1.5", false, 0}, {"1,5", false, 0}, {"inf", false, 0},
                       {"", false, 0}, {nullptr, false, 0}});
    checkTable<double>("stringToDouble", stringToDouble,
                       {{"0.1", true, 0.1}, {"-2.5f", true, -2.5}, {"1e3", false, 0}, {".1", false, 0}});
    checkTable<float>("stringToNonIntegerFloat", stringToNonIntegerFloat,
                      {{"3", false, 0}, {"-7", false, 0}, {"3.0", true, 3.0f}, {"3f", true, 3.0f},
                       {"x", false, 0}});
}

TEST(StringConversionsTest, LooseParsersTrimWhitespace)
{
    checkTable<int>("stringToIntLoose", stringToIntLoose,
                    {{"-5", true, -5}, {" 12 ", true, 12}, {"  ", true, 0}, {"", true, 0}, {" 0x1F", true, 31},
                     {"0xFFFFFFFF", true, -1}, {"\t-8\r\n", true, -8}, {"1 2", false, 0}, {"abc", false, 0},
                     {"                    42", true, 42}, {nullptr, false, 0}});
    checkTable<unsigned>("stringToHexLoose", stringToHexLoose,
                         {{"0x10", true, 16}, {" 0x10 ", true, 16}, {"10", true, 16}, {" ff ", true, 255},
                          {"", true, 0}, {"zz", false, 0}});
    checkTable<float>("stringToFloatLoose", stringToFloatLoose,
                      {{"1.5", true, 1.5f}, {" 1.5 ", true, 1.5f}, {"\t", true, 0}, {" .5 ", false, 0},
                       {" 1e3 ", false, 0}});
}

TEST(StringConversionsTest, Formatting)
{
    char number[12];
    formatInt(-2147483647 - 1, number);
    EXPECT_STREQ(number, "-2147483648");
    formatUnsigned(4294967295u, number);
    EXPECT_STREQ(number, "4294967295");

    char fixed[33];
    formatFloatFixed(0.125f, fixed);
    EXPECT_STREQ(fixed, "0.12");
    formatFloatFixed(3.4e38f, fixed);  // 42 characters in full
    EXPECT_EQ(std::strlen(fixed), 32u);
}

TEST(StringConversionsTest, ToLowerCase)
{
    EXPECT_EQ(toLowerCase('A'), 'a');
    EXPECT_EQ(toLowerCase('z'), 'z');
    EXPECT_EQ(toLowerCase('1'), '1');
    EXPECT_EQ(toLowerCase('\xC4'), '\xC4');  // a byte above 0x7F is safe and left alone
}

} // namespace
} // namespace qz::string
