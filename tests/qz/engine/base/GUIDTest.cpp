#include "qz/engine/base/GUID.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>

using qz::engine::base::GUID;
using qz::engine::base::GUID_NONE;
using qz::engine::base::GUIDHash;

namespace {

using Words = std::array<std::uint32_t, 4>;

Words wordsOf(const GUID& guid)
{
    return {guid.getWord(0), guid.getWord(1), guid.getWord(2), guid.getWord(3)};
}

GUID raw(const Words& w)
{
    return GUID::fromRawWords(w[0], w[1], w[2], w[3]);
}

std::string textOf(const GUID& guid)
{
    char buffer[GUID::TEXT_CAPACITY];
    guid.format(buffer, sizeof(buffer));
    return buffer;
}

constexpr Words NONE_WORDS{0, 0, 0x00AA0000u, 0};

TEST(GUIDTest, DefaultIsTheNoneGUID)
{
    const GUID guid;
    EXPECT_EQ(guid, GUID_NONE);
    EXPECT_EQ(wordsOf(guid), NONE_WORDS);
    EXPECT_EQ(0xAA, guid.getByte(10));
    EXPECT_EQ(16u, sizeof(GUID));
}

TEST(GUIDTest, ValidationKeepsLegalWordsAndTurnsOthersIntoNone)
{
    struct Case
    {
        const char* name;
        Words words;
        bool legal;
    };
    const Case cases[] = {
        {"none GUID", NONE_WORDS, true},
        {"run time", {7, 0, 0x00770300u, 0x00003300u}, true},
        {"from a name", {7, 0, 0x00770100u, 0x00004400u}, true},
        {"type from a name", {7, 0, 0x00770200u, 0x00005500u}, true},
        {"none marker with an origin", {7, 0, 0x00AA0000u, 0x00003300u}, true},
        {"four zero words", {0, 0, 0, 0}, false},
        {"bad marker", {7, 0, 0x00120000u, 0x00003300u}, false},
        {"bad origin", {7, 0, 0x00770000u, 0x00006600u}, false},
        {"none marker without origin", {7, 0, 0x00AA0000u, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUID guid = raw(c.words);
        EXPECT_EQ(c.legal, guid.validate());
        EXPECT_EQ(c.legal ? c.words : NONE_WORDS, wordsOf(guid));

        const GUID constructed(c.words[0], c.words[1], c.words[2], c.words[3]);
        EXPECT_EQ(wordsOf(guid), wordsOf(constructed));
    }
}

TEST(GUIDTest, TextConstructorReadsHexadecimalWordsThenValidates)
{
    struct Case
    {
        const char* name;
        std::array<const char*, 4> texts;
        Words words;
    };
    const Case cases[] = {
        {"prefixed upper case", {"0x0000002A", "0X1", "0x00770300", "0x3300"}, {42, 1, 0x00770300u, 0x3300u}},
        {"bare digits and white space", {" 2a", "\t1", "770300", "3300"}, {42, 1, 0x00770300u, 0x3300u}},
        {"digits stop at the first other character", {"12zz", "0", "770300xyz", "3300'"}, {0x12, 0, 0x00770300u, 0x3300u}},
        {"no digits read as 0", {"xyz", "", "770300", "3300"}, {0, 0, 0x00770300u, 0x3300u}},
        {"beyond 32 bits saturates", {"123456789", "0", "770300", "3300"}, {0xFFFFFFFFu, 0, 0x00770300u, 0x3300u}},
        {"minus negates modulo 2^32", {"-1", "+2", "770300", "3300"}, {0xFFFFFFFFu, 2, 0x00770300u, 0x3300u}},
        {"null text reads as 0", {nullptr, "0", "770300", "3300"}, {0, 0, 0x00770300u, 0x3300u}},
        {"the none GUID's words", {"0", "0", "AA0000", "0"}, NONE_WORDS},
        {"words failing validation", {"1", "2", "3", "4"}, NONE_WORDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GUID guid(c.texts[0], c.texts[1], c.texts[2], c.texts[3]);
        EXPECT_EQ(c.words, wordsOf(guid));
    }
}

TEST(GUIDTest, OrderFollowsTheBytesInMemoryOrder)
{
    // Differ in byte 3 (the top of word 0) and byte 4: byte 3 decides.
    const GUID a = raw({0x01000000u, 0x000000FFu, 0, 0});
    const GUID b = raw({0x02000000u, 0x00000000u, 0, 0});
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);

    // Word 0 compares larger, but its lowest byte (byte 0) is smaller.
    const GUID c = raw({0x00000100u, 0, 0, 0});
    const GUID d = raw({0x00000001u, 0, 0, 0});
    EXPECT_TRUE(c < d);

    EXPECT_FALSE(a < a);
    EXPECT_FALSE(GUID_NONE < GUID_NONE);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, raw({0x01000000u, 0x000000FFu, 0, 0}));
}

TEST(GUIDTest, FieldsAreReadAndWrittenSingly)
{
    GUID guid = raw({0, 0, 0, 0});
    guid.setWord0(0xDEADBEEFu);
    guid.setWord1Low(0x1234);
    guid.setWord1High(0xABCD);
    for (int i = 8; i < 16; ++i) {
        guid.setByte(i, static_cast<std::uint8_t>(0xF0 + i));
    }
    guid.setByte(16, 0x55);
    guid.setByte(-1, 0x55);

    EXPECT_EQ(0xDEADBEEFu, guid.getWord0());
    EXPECT_EQ(0x1234, guid.getWord1Low());
    EXPECT_EQ(0xABCD, guid.getWord1High());
    EXPECT_EQ((Words{0xDEADBEEFu, 0xABCD1234u, 0xFBFAF9F8u, 0xFFFEFDFCu}), wordsOf(guid));
    EXPECT_EQ(0xEF, guid.getByte(0));
    EXPECT_EQ(0x34, guid.getByte(4));
    EXPECT_EQ(0, guid.getByte(16));

    guid.setByte(10, 0x77);
    EXPECT_EQ(0x00770000u, guid.getWord(2) & 0x00FF0000u);
    EXPECT_EQ(0xFBu, guid.getWord(2) >> 24);
}

TEST(GUIDTest, KindAndOriginQueries)
{
    GUID guid = GUID::fromRawWords(1, 0, 0x00770300u, 0x00003300u);
    EXPECT_EQ(3u, guid.getKind());
    EXPECT_TRUE(guid.isSequential());
    EXPECT_FALSE(guid.isNameGUID());
    EXPECT_FALSE(guid.isTypeGUID());

    guid.setByte(9, 7);
    EXPECT_EQ(0u, guid.getKind());

    // Any creation time, creator byte or random byte marks a non-sequential GUID.
    for (int byte : {6, 7, 8, 11, 12}) {
        GUID other = GUID::fromRawWords(1, 0, 0x00770300u, 0x00003300u);
        other.setByte(byte, 1);
        EXPECT_FALSE(other.isSequential()) << "byte " << byte;
    }

    EXPECT_TRUE(GUID::fromName("x", 1).isNameGUID());
    EXPECT_FALSE(GUID::fromName("x", 1).isSequential());
    guid.setByte(13, GUID::ORIGIN_TYPE_NAME);
    EXPECT_TRUE(guid.isTypeGUID());
}

TEST(GUIDTest, NormalizeKindFoldsOlderCodesIntoLevels)
{
    const std::pair<int, int> cases[] = {
        {0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 2},   {5, 1},   {11, 1},  {12, 3},
        {20, 3},  {21, 1},  {22, 2},  {25, 2},  {26, 3},  {41, 3},  {42, 42}, {50, 50},
        {255, 255},
    };
    for (const auto& [stored, normalized] : cases) {
        GUID guid = GUID::fromName("Kind", static_cast<std::uint32_t>(stored));
        guid.normalizeKind();
        EXPECT_EQ(normalized, guid.getByte(9)) << "kind " << stored;
        EXPECT_EQ(GUID::hashName("Kind"), guid.getWord0());
    }
}

TEST(GUIDTest, SequentialWordsPackAndUnpack)
{
    std::uint32_t w0 = 0;
    std::uint32_t w1 = 0;
    GUID::packSequential(0x1234, 0xBEEF, true, w0, w1);
    EXPECT_EQ(0x80001234u, w0);
    EXPECT_EQ(0xBEEFu, w1);

    std::uint32_t number = 0;
    std::uint32_t runStamp = 0;
    bool flag = false;
    GUID::unpackSequential(w0, w1, number, runStamp, flag);
    EXPECT_EQ(0x1234u, number);
    EXPECT_EQ(0xBEEFu, runStamp);
    EXPECT_TRUE(flag);

    GUID::packSequential(0x1234, 0xBEEF, false, w0, w1);
    EXPECT_EQ(0x1234u, w0);
    GUID::unpackSequential(w0, w1, number, runStamp, flag);
    EXPECT_FALSE(flag);
}

TEST(GUIDTest, MakeSequentialMarksManagersWithBit31AndKind2)
{
    const GUID manager = GUID::makeSequential(0xBEEF, 5, true);
    EXPECT_EQ((Words{0x80000005u, 0x0000BEEFu, 0x00770200u, 0x00003300u}), wordsOf(manager));
    const GUID instance = GUID::makeSequential(0xBEEF, 5, false);
    EXPECT_EQ((Words{0x00000005u, 0x0000BEEFu, 0x00770300u, 0x00003300u}), wordsOf(instance));
    EXPECT_TRUE(manager.isSequential());
    GUID copy = instance;
    EXPECT_TRUE(copy.validate());
}

TEST(GUIDTest, HashNameCountsSignedBytesWithWrappingShifts)
{
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"", 0},
        {nullptr, 0},
        {"A", 910},
        {"AB", 2890},
        // Seven characters: the shift runs 0, 4, ..., 20 and then wraps to 1.
        {"AAAAAAA", 72708675u},
        // Byte 0xFF counts as -1.
        {"\xFF", 0xFFFFFFF2u},
        {"ScriptModule", 356440389u},
    };
    for (const auto& [text, hash] : cases) {
        EXPECT_EQ(hash, GUID::hashName(text)) << (text != nullptr ? text : "(null)");
    }
}

TEST(GUIDTest, FromNameIsTheSameInEveryRun)
{
    const GUID guid = GUID::fromName("ScriptModule", 1);
    EXPECT_EQ((Words{356440389u, 0, 0x00770100u, 0x00004400u}), wordsOf(guid));
    EXPECT_EQ(guid, GUID::fromName("ScriptModule", 1));
    EXPECT_NE(guid, GUID::fromName("ScriptModule", 2));
    GUID copy = guid;
    EXPECT_TRUE(copy.validate());
}

TEST(GUIDTest, HashIsTheXorOfTheWords)
{
    const GUID guid = GUID::fromRawWords(0x11110000u, 0x00002222u, 0x00770300u, 0x00003300u);
    EXPECT_EQ(std::size_t{0x11110000u ^ 0x00002222u ^ 0x00770300u ^ 0x00003300u}, guid.getHash());
    EXPECT_EQ(guid.getHash(), GUIDHash{}(guid));

    std::unordered_set<GUID, GUIDHash> set{guid, GUID_NONE, guid};
    EXPECT_EQ(2u, set.size());
    EXPECT_EQ(1u, set.count(GUID::fromRawWords(0x11110000u, 0x00002222u, 0x00770300u, 0x00003300u)));
}

TEST(GUIDTest, FormatWritesNoneOrFourUpperCaseWords)
{
    EXPECT_EQ("GUID_NONE", textOf(GUID_NONE));
    EXPECT_EQ("GUID('0x00000001','0x00000002','0x00000003','0x00000004')", textOf(raw({1, 2, 3, 4})));
    EXPECT_EQ("GUID('0xDEADBEEF','0x00000000','0x00770300','0x00003300')",
              textOf(raw({0xDEADBEEFu, 0, 0x00770300u, 0x3300u})));

    char small[8];
    EXPECT_EQ(7u, raw({1, 2, 3, 4}).format(small, sizeof(small)));
    EXPECT_STREQ("GUID('0", small);
    EXPECT_EQ(0u, GUID_NONE.format(small, 0));
    EXPECT_EQ(0u, GUID_NONE.format(nullptr, 16));
    // The capacity fits the longest text exactly.
    EXPECT_EQ(GUID::TEXT_CAPACITY - 1, textOf(raw({1, 2, 3, 4})).size());
}

TEST(GUIDTest, ParseAcceptsItsOwnTextsAndRefusesMalformedOnes)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool wellFormed;
        Words words;
    };
    const Case cases[] = {
        {"none text", "GUID_NONE", true, NONE_WORDS},
        {"legal words", "GUID('0x0000002A','0x00000001','0x00770300','0x00003300')", true, {42, 1, 0x00770300u, 0x3300u}},
        {"short words", "GUID('2a','1','770300','3300')", true, {42, 1, 0x00770300u, 0x3300u}},
        {"well formed but not legal", "GUID('0x00000001','0x00000002','0x00000003','0x00000004')", true, NONE_WORDS},
        {"explicit none words", "GUID('0x00000000','0x00000000','0x00AA0000','0x00000000')", true, NONE_WORDS},
        {"three words", "GUID('0x1','0x2','0x770300')", false, NONE_WORDS},
        {"word without digits", "GUID('0x1','','0x770300','0x3300')", false, NONE_WORDS},
        {"word beyond 32 bits", "GUID('0x100000000','0x1','0x770300','0x3300')", false, NONE_WORDS},
        {"cut before the closing quote", "GUID('0x1','0x1','0x770300','0x33", false, NONE_WORDS},
        {"other prefix", "UH('0x00000001')", false, NONE_WORDS},
        {"empty", "", false, NONE_WORDS},
        {"null", nullptr, false, NONE_WORDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUID guid = raw({9, 9, 9, 9});
        EXPECT_EQ(c.wellFormed, GUID::parse(c.text, guid));
        EXPECT_EQ(c.words, wordsOf(guid));
    }
}

TEST(GUIDTest, FormattedTextParsesBack)
{
    const GUID guids[] = {GUID_NONE, GUID::fromName("ModuleRoot", 1), GUID::makeSequential(0xFFFF, 0x7FFFFFFF, true)};
    for (const GUID& guid : guids) {
        GUID parsed = raw({9, 9, 9, 9});
        EXPECT_TRUE(GUID::parse(textOf(guid).c_str(), parsed));
        EXPECT_EQ(guid, parsed) << textOf(guid);
    }
}

} // namespace
