#include "qz/util/CompressedBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using qz::util::compressBlock;
using qz::util::decompressBlock;
using qz::util::lzfCompress;
using qz::util::lzfDecompress;

namespace {

using Bytes = std::vector<std::uint8_t>;
using ByteVector = qz::container::Vector<std::uint8_t>;

Bytes toBytes(const ByteVector& v)
{
    return Bytes(v.data(), v.data() + v.size());
}

Bytes randomBytes(std::uint32_t length)
{
    std::mt19937 generator(1234);
    Bytes bytes(length);
    for (std::uint8_t& b : bytes) {
        b = static_cast<std::uint8_t>(generator());
    }
    return bytes;
}

Bytes compressed(const Bytes& data)
{
    ByteVector out;
    EXPECT_TRUE(compressBlock(data.data(), static_cast<std::uint32_t>(data.size()), out));
    return toBytes(out);
}

Bytes withHeader(std::uint32_t header, const Bytes& payload)
{
    Bytes block(4 + payload.size());
    for (int i = 0; i < 4; ++i) {
        block[i] = static_cast<std::uint8_t>(header >> (24 - 8 * i));
    }
    std::copy(payload.begin(), payload.end(), block.begin() + 4);
    return block;
}

Bytes payloadOf(const Bytes& block)
{
    return Bytes(block.begin() + 4, block.end());
}

} // namespace

TEST(CompressedBlockTest, CompressibleDataGivesACompressedBlock)
{
    const Bytes data(100, 0x41);
    const Bytes block = compressed(data);
    ASSERT_GE(block.size(), 4u);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 4), (Bytes{0x80, 0x00, 0x00, 0x64}));
    EXPECT_LT(block.size(), data.size() + 4);

    ByteVector out;
    EXPECT_TRUE(decompressBlock(block.data(), static_cast<std::uint32_t>(block.size()), out));
    EXPECT_EQ(toBytes(out), data);
}

TEST(CompressedBlockTest, IncompressibleDataIsStored)
{
    for (std::uint32_t length : {0u, 1u, 300u}) {
        SCOPED_TRACE(length);
        const Bytes data = randomBytes(length);
        const Bytes block = compressed(data);
        EXPECT_EQ(block, withHeader(length, data));

        ByteVector out;
        out.pushBack(9);  // replaced, not appended to
        EXPECT_TRUE(decompressBlock(block.data(), static_cast<std::uint32_t>(block.size()), out));
        EXPECT_EQ(toBytes(out), data);
    }
}

TEST(CompressedBlockTest, MalformedBlocksAreRefused)
{
    const Bytes data(100, 0x41);
    const Bytes lzf = payloadOf(compressed(data));
    const Bytes truncated(lzf.begin(), lzf.end() - 1);
    struct Case
    {
        const char* what;
        Bytes block;
        std::uint32_t outSize;  // what out holds afterwards
    };
    const std::vector<Case> cases = {
        {"no header", {}, 1},
        {"three bytes", {0x00, 0x00, 0x00}, 1},
        {"stored, payload one byte short", withHeader(10, Bytes(9, 1)), 1},
        {"stored, payload one byte long", withHeader(10, Bytes(11, 1)), 1},
        {"stored, header only but claims data", withHeader(1, {}), 1},
        {"compressed, claims more than the stream gives", withHeader(0x80000000u | 101, lzf), 101},
        {"compressed, claims less than the stream gives", withHeader(0x80000000u | 99, lzf), 99},
        {"compressed, truncated stream", withHeader(0x80000000u | 100, truncated), 100},
        // A back reference to 6 bytes before the start of the output.
        {"compressed, reference before the start", withHeader(0x80000000u | 3, {0x20, 0x05}), 3},
        {"compressed, literal run past the payload", withHeader(0x80000000u | 8, {0x07, 1, 2, 3}), 8},
        // Refused before anything is allocated: 10 bytes of LZF never give 2 GiB.
        {"compressed, length beyond any expansion", withHeader(0xFFFFFFFFu, Bytes(10, 0)), 0},
        {"compressed, no payload", withHeader(0x80000000u | 5, {}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ByteVector out;
        out.pushBack(7);
        EXPECT_FALSE(decompressBlock(c.block.data(), static_cast<std::uint32_t>(c.block.size()), out));
        EXPECT_EQ(out.size(), c.outSize);
    }

    // A compressed block of nothing is well formed whatever follows its header.
    const Bytes empty = withHeader(0x80000000u, {});
    ByteVector out;
    EXPECT_TRUE(decompressBlock(empty.data(), 4, out));
    EXPECT_EQ(out.size(), 0u);
}

TEST(CompressedBlockTest, LzfWrappersStayInsideTheirRoom)
{
    const Bytes data(200, 0x33);
    Bytes packed(300, 0xEE);
    std::uint32_t packedLength = 300;
    ASSERT_TRUE(lzfCompress(data.data(), 200, packed.data(), packedLength));
    ASSERT_LT(packedLength, 200u);

    // Too little room: refused, and nothing beyond the room is written.
    Bytes small(packedLength + 8, 0xEE);
    std::uint32_t smallLength = packedLength - 1;
    EXPECT_FALSE(lzfCompress(data.data(), 200, small.data(), smallLength));
    EXPECT_EQ(Bytes(small.begin() + packedLength - 1, small.end()), Bytes(9, 0xEE));

    Bytes restored(256, 0xEE);
    std::uint32_t restoredLength = 199;
    EXPECT_FALSE(lzfDecompress(packed.data(), packedLength, restored.data(), restoredLength));
    EXPECT_EQ(Bytes(restored.begin() + 199, restored.end()), Bytes(57, 0xEE));

    restoredLength = 256;
    ASSERT_TRUE(lzfDecompress(packed.data(), packedLength, restored.data(), restoredLength));
    EXPECT_EQ(restoredLength, 200u);
    EXPECT_EQ(Bytes(restored.begin(), restored.begin() + 200), data);

    std::uint32_t nothing = 16;
    EXPECT_FALSE(lzfCompress(data.data(), 0, packed.data(), nothing));
    EXPECT_FALSE(lzfDecompress(packed.data(), 0, restored.data(), nothing));
}
