#include "qz/util/ZlibHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using qz::util::compressZlib;
using qz::util::deflateFast;
using qz::util::inflateAll;
using qz::util::uncompressZlib;

namespace {

using Bytes = std::vector<std::uint8_t>;
using ByteVector = qz::container::Vector<std::uint8_t>;

Bytes toBytes(const ByteVector& v)
{
    return Bytes(v.data(), v.data() + v.size());
}

/// Text-like bytes that deflate shrinks.
Bytes compressible(std::uint32_t length)
{
    Bytes bytes(length);
    for (std::uint32_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>("velan level data "[i % 17] + (i / 170) % 3);
    }
    return bytes;
}

Bytes randomBytes(std::uint32_t length)
{
    std::mt19937 generator(99);
    Bytes bytes(length);
    for (std::uint8_t& b : bytes) {
        b = static_cast<std::uint8_t>(generator());
    }
    return bytes;
}

} // namespace

TEST(ZlibHelpersTest, DeflateFastRoundTripsThroughInflateAll)
{
    const Bytes data = compressible(2500);
    ByteVector packed;
    ASSERT_TRUE(deflateFast(data.data(), 2500, packed));
    EXPECT_LT(packed.size(), 2500u);

    ByteVector unpacked;
    unpacked.pushBack(1);  // emptied first
    ASSERT_TRUE(inflateAll(packed.data(), packed.size(), 2500, unpacked));
    EXPECT_EQ(toBytes(unpacked), data);
}

TEST(ZlibHelpersTest, DeflateFastRefusesWhatWouldNotShrink)
{
    const Bytes data = randomBytes(500);
    ByteVector packed;
    packed.pushBack(1);
    EXPECT_FALSE(deflateFast(data.data(), 500, packed));
    EXPECT_EQ(packed.size(), 0u);
    EXPECT_FALSE(deflateFast(data.data(), 0, packed));
    EXPECT_EQ(packed.size(), 0u);
}

TEST(ZlibHelpersTest, InflateAllOfBadOrShortInput)
{
    const Bytes data = compressible(2500);
    ByteVector packed;
    ASSERT_TRUE(compressZlib(data.data(), 2500, 1, packed));
    Bytes stream = toBytes(packed);

    ByteVector out;
    EXPECT_FALSE(inflateAll(stream.data(), 0, 2500, out));

    // Input that ends early is not an error: out holds a prefix of the data.
    ASSERT_TRUE(inflateAll(stream.data(), static_cast<std::uint32_t>(stream.size() / 2), 2500, out));
    EXPECT_LT(out.size(), 2500u);
    EXPECT_EQ(toBytes(out), Bytes(data.begin(), data.begin() + out.size()));

    Bytes corrupt = stream;
    corrupt[0] = 0x00;  // not a zlib header
    EXPECT_FALSE(inflateAll(corrupt.data(), static_cast<std::uint32_t>(corrupt.size()), 2500, out));
    EXPECT_EQ(out.size(), 0u);
}

TEST(ZlibHelpersTest, InflateAllStopsAtItsCapAndFinishesPendingOutput)
{
    // A megabyte of zeros packs into about a kilobyte: far more output than input.
    const Bytes zeros(1 << 20, 0);
    ByteVector packed;
    ASSERT_TRUE(compressZlib(zeros.data(), static_cast<std::uint32_t>(zeros.size()), 1, packed));
    ASSERT_LT(packed.size(), 5000u);

    ByteVector out;
    ASSERT_TRUE(inflateAll(packed.data(), packed.size(), 1 << 20, out));
    EXPECT_EQ(toBytes(out), zeros);

    out.pushBack(1);
    EXPECT_FALSE(inflateAll(packed.data(), packed.size(), (1 << 20) - 1, out));
    EXPECT_EQ(out.size(), 0u);
    EXPECT_FALSE(inflateAll(packed.data(), packed.size(), 0, out));
}

TEST(ZlibHelpersTest, CompressZlibModesRoundTrip)
{
    const Bytes data = compressible(3000);
    for (int mode : {0, 1, 2, -1}) {
        SCOPED_TRACE(mode);
        ByteVector packed;
        ASSERT_TRUE(compressZlib(data.data(), 3000, mode, packed));
        Bytes restored(3000);
        EXPECT_TRUE(uncompressZlib(restored.data(), 3000, packed.data(), packed.size()));
        EXPECT_EQ(restored, data);
    }

    ByteVector packedEmpty;
    ASSERT_TRUE(compressZlib(nullptr, 0, 0, packedEmpty));
    EXPECT_TRUE(uncompressZlib(nullptr, 0, packedEmpty.data(), packedEmpty.size()));
}

TEST(ZlibHelpersTest, UncompressZlibWantsExactlyTheExpectedLength)
{
    const Bytes data = compressible(1000);
    ByteVector packed;
    ASSERT_TRUE(compressZlib(data.data(), 1000, 0, packed));
    Bytes room(1001, 0xEE);

    EXPECT_FALSE(uncompressZlib(room.data(), 1001, packed.data(), packed.size()));
    // The stream goes on past the room: a full room is not a success.
    room.assign(1001, 0xEE);
    EXPECT_FALSE(uncompressZlib(room.data(), 999, packed.data(), packed.size()));
    EXPECT_EQ(room[999], 0xEE);
    EXPECT_FALSE(uncompressZlib(room.data(), 1000, packed.data(), packed.size() - 3));
    EXPECT_TRUE(uncompressZlib(room.data(), 1000, packed.data(), packed.size()));
}
