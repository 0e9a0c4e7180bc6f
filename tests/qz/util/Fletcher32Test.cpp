#include "qz/util/Fletcher32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using qz::util::fletcher32;
using qz::util::fletcher32OrZero;

namespace {

struct KnownAnswer
{
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::uint32_t checksum;
};

std::vector<std::uint8_t> pattern(std::uint32_t length)
{
    std::vector<std::uint8_t> bytes(length);
    for (std::uint32_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

} // namespace

TEST(Fletcher32Test, KnownAnswers)
{
    const std::vector<KnownAnswer> cases = {
        // sum1 = 0xFFFF + 0x0102 = 0x10101 -> 0x0102; sum2 = 0xFFFF + 0x10101 = 0x20100 -> 0x0102.
        {"one word", {0x01, 0x02}, 0x01020102u},
        // Then the odd byte 3 as a low half: sum1 = 0x0105, sum2 = 0x0102 + 0x0105 = 0x0207.
        {"odd tail byte", {0x01, 0x02, 0x03}, 0x02070105u},
        {"zero tail byte is not added", {0x01, 0x02, 0x00}, 0x01020102u},
        // sum1 = 0xFFFF + 5 = 0x10004 -> 5; sum2 = 0xFFFF + 0x10004 = 0x20003 -> 5.
        {"single byte", {0x05}, 0x00050005u},
        {"big-endian words", {0x02, 0x01}, 0x02010201u},
        // 361 words of 0xFFFF: sum2 reaches 65535 x 65341 = 4282122435 at the end of the
        // first 360-word block, just below 2^32; every sum is 0 modulo 65535 and folds to 0xFFFF.
        {"full block of largest words", std::vector<std::uint8_t>(722, 0xFF), 0xFFFFFFFFu},
        // The same with the last word 0xFFFE: both sums end one below, 0xFFFE each.
        {"full block, last word one less",
         [] {
             std::vector<std::uint8_t> bytes(722, 0xFF);
             bytes.back() = 0xFE;
             return bytes;
         }(),
         0xFFFEFFFEu},
        // Bytes i * 7 + 3 for i < 1001 (500 words over two blocks, odd tail 0x5B); computed
        // independently with sums taken modulo 65535 word by word.
        {"two blocks and a tail", pattern(1001), 0x34F11720u},
    };
    for (const KnownAnswer& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fletcher32(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())), c.checksum);
        EXPECT_EQ(fletcher32OrZero(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())), c.checksum);
    }
}

TEST(Fletcher32Test, EmptyInput)
{
    EXPECT_EQ(fletcher32(nullptr, 0), 0xFFFFFFFFu);
    EXPECT_EQ(fletcher32OrZero(nullptr, 0), 0u);
}
