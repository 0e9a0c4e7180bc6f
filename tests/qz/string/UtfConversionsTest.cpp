#include "qz/string/UtfConversions.h"

#include "qz/string/TemporaryHeapString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qz::string {
namespace {

using Wide = qz::container::Vector<std::uint16_t>;

Wide terminatedWide()
{
    Wide wide;
    wide.pushBack(0);
    return wide;
}

/// The units before the terminating zero unit, which must be there.
std::vector<std::uint16_t> unitsOf(const Wide& wide)
{
    EXPECT_FALSE(wide.empty());
    EXPECT_EQ(wide.back(), 0);
    return std::vector<std::uint16_t>(wide.data(), wide.data() + wide.size() - 1);
}

std::vector<std::uint8_t> bytesOf(const TemporaryHeapString& s)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(s.getChars());
    return std::vector<std::uint8_t>(p, p + s.getLength());
}

TEST(UtfConversionsTest, Utf8ToUtf16Table)
{
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint16_t> units;
        bool clean;
    };
    const Case cases[] = {
        {{}, {}, true},
        {{0x41}, {0x41}, true},
        {{0xC3, 0xA9}, {0xE9}, true},
        {{0xE2, 0x82, 0xAC}, {0x20AC}, true},
        {{0xEE, 0x80, 0x80}, {0xE000}, true},
        {{0xF0, 0x9F, 0x98, 0x80}, {0xD83D, 0xDE00}, true},
        {{0xF4, 0x8F, 0xBF, 0xBF}, {0xDBFF, 0xDFFF}, true},
        {{0xEF, 0xBF, 0xBD}, {0xFFFD}, true},  // a real replacement character is clean
        // Overlong forms never become '.' or '/'.
        {{0xC0, 0xAE}, {0xFFFD}, false},
        {{0xC0, 0xAF}, {0xFFFD}, false},
        {{0xC1, 0xBF}, {0xFFFD}, false},
        {{0xE0, 0x80, 0xAF}, {0xFFFD}, false},
        {{0xE0, 0x9F, 0xBF}, {0xFFFD}, false},
        {{0xF0, 0x80, 0x80, 0xAF}, {0xFFFD}, false},
        {{0xF0, 0x8F, 0xBF, 0xBF}, {0xFFFD}, false},
        // Encoded surrogates and values above U+10FFFF.
        {{0xED, 0xA0, 0x80}, {0xFFFD}, false},
        {{0xED, 0xBF, 0xBF}, {0xFFFD}, false},
        {{0xF4, 0x90, 0x80, 0x80}, {0xFFFD}, false},
        {{0xF7, 0xBF, 0xBF, 0xBF}, {0xFFFD}, false},
        // Bad lead bytes: replaced, and the conversion goes on with the next byte.
        {{0xF8, 0x41}, {0xFFFD, 0x41}, false},
        {{0xFF, 0x41}, {0xFFFD, 0x41}, false},
        {{0x80, 0x41}, {0xFFFD, 0x41}, false},
        // A continuation byte missing: the byte in its place is read by itself.
        {{0xC3, 0x2E}, {0xFFFD, 0x2E}, false},
        {{0xE2, 0x82, 0x2F}, {0xFFFD, 0x2F}, false},
        {{0xE2, 0x2E, 0x2E}, {0xFFFD, 0x2E, 0x2E}, false},
        {{0xF0, 0x9F, 0xC3, 0xA9}, {0xFFFD, 0xE9}, false},
        // Cut off by the end: replaced, and the conversion ends.
        {{0xE2, 0x82}, {0xFFFD}, false},
        {{0x41, 0xE2}, {0x41, 0xFFFD}, false},
        {{0x41, 0xF0, 0x9F, 0x98}, {0x41, 0xFFFD}, false},
        {{0xE2, 0x41}, {0xFFFD, 0x41}, false},
    };
    for (const Case& c : cases)
    {
        Wide wide = terminatedWide();
        const bool clean =
            appendUtf8AsUtf16(reinterpret_cast<const char*>(c.bytes.data()), int(c.bytes.size()), wide);
        EXPECT_EQ(clean, c.clean) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(unitsOf(wide), c.units) << ::testing::PrintToString(c.bytes);
    }
}

TEST(UtfConversionsTest, Utf8CountStopsTheConversion)
{
    const char text[] = "\xE2\x82\xAC" "A";
    Wide wide = terminatedWide();
    EXPECT_FALSE(appendUtf8AsUtf16(text, 2, wide));  // the euro sign cut after two bytes
    EXPECT_EQ(unitsOf(wide), std::vector<std::uint16_t>{0xFFFD});

    Wide whole = terminatedWide();
    EXPECT_TRUE(appendUtf8TextAsUtf16(text, whole));
    EXPECT_EQ(unitsOf(whole), (std::vector<std::uint16_t>{0x20AC, 0x41}));

    Wide appended = terminatedWide();  // a second call continues behind the first one's text
    EXPECT_TRUE(appendUtf8TextAsUtf16("a", appended));
    EXPECT_TRUE(appendUtf8TextAsUtf16("b", appended));
    EXPECT_EQ(unitsOf(appended), (std::vector<std::uint16_t>{0x61, 0x62}));
}

TEST(UtfConversionsTest, Utf16ToUtf8Table)
{
    struct Case
    {
        std::vector<std::uint16_t> units;
        std::vector<std::uint8_t> bytes;
        bool clean;
    };
    const Case cases[] = {
        {{}, {}, true},
        {{0x41, 0xE9, 0x20AC}, {0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}, true},
        {{0xD83D, 0xDE00}, {0xF0, 0x9F, 0x98, 0x80}, true},
        {{0xDBFF, 0xDFFF}, {0xF4, 0x8F, 0xBF, 0xBF}, true},
        {{0xDC00}, {0xEF, 0xBF, 0xBD}, false},
        {{0xD800}, {0xEF, 0xBF, 0xBD}, false},
        {{0xD800, 0x0041}, {0xEF, 0xBF, 0xBD, 0x41}, false},
        {{0xD800, 0xD800, 0xDC00}, {0xEF, 0xBF, 0xBD, 0xF0, 0x90, 0x80, 0x80}, false},
        {{0xDE00, 0xD83D}, {0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD}, false},
    };
    for (const Case& c : cases)
    {
        TemporaryHeapString out;
        EXPECT_EQ(appendUtf16AsUtf8(c.units.data(), int(c.units.size()), out), c.clean)
            << ::testing::PrintToString(c.units);
        EXPECT_EQ(bytesOf(out), c.bytes) << ::testing::PrintToString(c.units);

        std::vector<std::uint16_t> terminated = c.units;
        terminated.push_back(0);
        TemporaryHeapString fromText;
        EXPECT_EQ(appendUtf16TextAsUtf8(terminated.data(), fromText), c.clean);
        EXPECT_TRUE(fromText.equals(out));
    }
    TemporaryHeapString untouched("x");
    const std::uint16_t unit = 0x41;
    EXPECT_TRUE(appendUtf16AsUtf8(&unit, -3, untouched));
    EXPECT_STREQ(untouched.getChars(), "x");
}

TEST(UtfConversionsTest, SingleCodePointOperations)
{
    std::uint32_t codePoint = 0;
    EXPECT_EQ(decodeUtf8(0xED, 0xA0, 0x80, 0, codePoint), -1);
    EXPECT_EQ(codePoint, 0xFFFDu);
    EXPECT_EQ(decodeUtf8(0xF8, 0x80, 0x80, 0x80, codePoint), -2);
    EXPECT_EQ(decodeUtf8(0xC0, 0xAE, 0, 0, codePoint), -1);
    EXPECT_EQ(codePoint, 0xFFFDu);
    EXPECT_EQ(decodeUtf8(0xE2, 0x82, 0xAC, 0, codePoint), 3);
    EXPECT_EQ(codePoint, 0x20ACu);

    EXPECT_EQ(decodeUtf16(0x41, 0xDC00, codePoint), 1);
    EXPECT_EQ(decodeUtf16(0xDC00, 0, codePoint), -1);
    EXPECT_EQ(decodeUtf16(0xD800, 0x41, codePoint), -2);
    EXPECT_EQ(codePoint, 0xFFFDu);

    std::uint16_t first = 0;
    std::uint16_t second = 0;
    EXPECT_EQ(encodeUtf16(0x10000, first, second), 2);
    EXPECT_EQ(first, 0xD800);
    EXPECT_EQ(second, 0xDC00);
    EXPECT_EQ(encodeUtf16(0xD800, first, second), -1);
    EXPECT_EQ(first, 0xFFFD);
    EXPECT_EQ(encodeUtf16(0x110000, first, second), -1);
    EXPECT_EQ(first, 0xFFFD);

    // A surrogate or a value above U+10FFFF is written as U+FFFD and reported.
    for (const std::uint32_t invalid : {0xD800u, 0xDFFFu, 0x110000u})
    {
        TemporaryHeapString out;
        EXPECT_FALSE(appendCodePointAsUtf8(invalid, out));
        EXPECT_EQ(bytesOf(out), (std::vector<std::uint8_t>{0xEF, 0xBF, 0xBD}));
        Wide wide = terminatedWide();
        EXPECT_FALSE(appendCodePointAsUtf16(invalid, wide));
        EXPECT_EQ(unitsOf(wide), std::vector<std::uint16_t>{0xFFFD});
    }
}

TEST(UtfConversionsTest, LengthHelpers)
{
    EXPECT_EQ(utf8SequenceLength(0x7F), 1);
    EXPECT_EQ(utf8SequenceLength(0x80), -1);
    EXPECT_EQ(utf8SequenceLength(0xC2), 2);
    EXPECT_EQ(utf8SequenceLength(0xE0), 3);
    EXPECT_EQ(utf8SequenceLength(0xF4), 4);
    EXPECT_EQ(utf8SequenceLength(0xF8), -1);
    EXPECT_EQ(utf8EncodedLength(0x7FF), 2);
    EXPECT_EQ(utf8EncodedLength(0xFFFF), 3);
    EXPECT_EQ(utf8EncodedLength(0x10FFFF), 4);
    EXPECT_EQ(utf8EncodedLength(0x110000), -1);
    EXPECT_EQ(utf16SequenceLength(0xDBFF), 2);
    EXPECT_EQ(utf16SequenceLength(0xDC00), -1);
    EXPECT_EQ(utf16SequenceLength(0xFFFF), 1);
    EXPECT_EQ(utf16EncodedLength(0x10000), 2);
    EXPECT_EQ(utf16EncodedLength(0xDFFF), -1);
    EXPECT_EQ(utf16EncodedLength(0x110000), -1);
}

TEST(UtfConversionsTest, EveryCodePointRoundTrips)
{
    TemporaryHeapString utf8;
    for (std::uint32_t c = 1; c <= utfMaxCodePoint(); ++c)
    {
        if (c < utfHighSurrogateFirst() || c > utfLowSurrogateLast())
        {
            ASSERT_TRUE(appendCodePointAsUtf8(c, utf8)) << c;
        }
    }
    Wide wide = terminatedWide();
    ASSERT_TRUE(appendUtf8AsUtf16(utf8.getChars(), int(utf8.getLength()), wide));
    TemporaryHeapString back;
    ASSERT_TRUE(appendUtf16TextAsUtf8(wide.data(), back));
    EXPECT_TRUE(back.equals(utf8));
}

/// Over every two-byte input and every lead byte with every second byte, a sequence is
/// clean exactly when converting it back gives the same bytes: nothing invalid passes as
/// clean and nothing valid is refused.
TEST(UtfConversionsTest, CleanExactlyWhenTheBytesRoundTrip)
{
    const std::uint8_t tails[][2] = {{0x80, 0x80}, {0xBF, 0xBF}, {0x80, 0x41}};
    for (int lead = 0; lead < 256; ++lead)
    {
        for (int next = 0; next < 256; ++next)
        {
            for (const auto& tail : tails)
            {
                const std::uint8_t bytes[4] = {std::uint8_t(lead), std::uint8_t(next), tail[0], tail[1]};
                for (const int count : {2, 4})
                {
                    Wide wide = terminatedWide();
                    const bool clean = appendUtf8AsUtf16(reinterpret_cast<const char*>(bytes), count, wide);
                    TemporaryHeapString back;
                    appendUtf16AsUtf8(wide.data(), int(wide.size()) - 1, back);
                    const bool same = back.getLength() == unsigned(count) &&
                                      std::equal(bytes, bytes + count, reinterpret_cast<const std::uint8_t*>(back.getChars()));
                    ASSERT_EQ(clean, same) << std::hex << lead << " " << next << " " << int(tail[0]) << " "
                                           << int(tail[1]) << " count " << count;
                }
            }
        }
    }
}

} // namespace
} // namespace qz::string
