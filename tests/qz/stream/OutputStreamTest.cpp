#include "qz/stream/OutputStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qz::lang::BigEndian;
using qz::lang::LittleEndian;

namespace {

using LEStream = qz::stream::OutputStream<LittleEndian>;
using BEStream = qz::stream::OutputStream<BigEndian>;

template <class Stream>
std::vector<std::uint8_t> bytesOf(const Stream& stream)
{
    return std::vector<std::uint8_t>(stream.getData(), stream.getData() + stream.getSize());
}

/// A four-byte header holding the content size.
class SizeHeader : public LEStream::IChunkHeader
{
public:
    std::uint32_t getHeaderSize() const override { return 4; }
    void writeHeader(LEStream& stream, std::uint32_t contentSize) override { stream.write32(contentSize); }
};

/// A two-byte variable-size header: low seven bits with the high bit set, then the rest.
class TwoByteHeader : public LEStream::IChunkHeader
{
public:
    std::uint32_t getHeaderSize() const override { return 2; }
    void writeHeader(LEStream& stream, std::uint32_t contentSize) override
    {
        stream.write8(std::uint8_t((contentSize & 0x7F) | 0x80));
        stream.write8(std::uint8_t(contentSize >> 7));
    }
};

} // namespace

TEST(OutputStreamTest, CapacityDoublesFromThirtyTwo)
{
    struct Case
    {
        std::vector<std::uint32_t> writes;
        std::uint32_t capacity;
    };
    const Case cases[] = {
        {{1}, 32}, {{32}, 32}, {{33}, 64}, {{100}, 128}, {{32, 1}, 64}, {{64, 65}, 256},
    };
    for (const Case& c : cases)
    {
        LEStream stream;
        for (const std::uint32_t n : c.writes)
            stream.writeBytes(std::string(n, 'x').data(), n);
        EXPECT_EQ(stream.getCapacity(), c.capacity) << ::testing::PrintToString(c.writes);
    }

    LEStream reserved;
    reserved.reserve(10);
    EXPECT_EQ(reserved.getCapacity(), 10u);
    reserved.writeBytes(std::string(11, 'x').data(), 11);  // the old capacity, at least 32
    EXPECT_EQ(reserved.getCapacity(), 32u);
}

TEST(OutputStreamTest, ValuesInEitherByteOrder)
{
    const float vector[3] = {1.0f, -2.0f, 0.5f};
    auto writeAll = [&](auto& stream) {
        stream.write8(0x01);
        stream.writeBool(true);
        stream.write16(0x0203);
        stream.write32(0x04050607);
        stream.writeFloat(1.0f);
        stream.write64(0x08090A0B0C0D0E0Full);
        stream.write32x3(vector);
    };
    LEStream little;
    writeAll(little);
    BEStream big;
    writeAll(big);
    const std::vector<std::uint8_t> expectedLittle = {
        0x01, 0x01, 0x03, 0x02, 0x07, 0x06, 0x05, 0x04, 0x00, 0x00, 0x80, 0x3F,
        0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x09, 0x08,
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F};
    const std::vector<std::uint8_t> expectedBig = {
        0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x3F, 0x80, 0x00, 0x00,
        0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
        0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytesOf(little), expectedLittle);
    EXPECT_EQ(bytesOf(big), expectedBig);
}

TEST(OutputStreamTest, TextHelpers)
{
    LEStream stream;
    stream.writeText("");
    stream.writeText(nullptr);
    EXPECT_EQ(stream.getSize(), 0u);
    stream.writeLine("ab");
    stream.writeLineEnd();
    stream.writeCString("c");
    EXPECT_EQ(bytesOf(stream), (std::vector<std::uint8_t>{'a', 'b', '\r', '\n', '\r', '\n', 'c', 0}));
    EXPECT_EQ(stream.getCapacity(), 32u);
}

TEST(OutputStreamTest, WritingAtAnEarlierPositionOverwrites)
{
    LEStream stream;
    stream.write32(0x11111111);
    stream.write32(0x22222222);
    stream.setPosition(2);
    stream.write16(0xAAAA);
    EXPECT_EQ(stream.getSize(), 8u);
    EXPECT_EQ(stream.getPosition(), 4u);
    EXPECT_EQ(bytesOf(stream), (std::vector<std::uint8_t>{0x11, 0x11, 0xAA, 0xAA, 0x22, 0x22, 0x22, 0x22}));

    stream.setPosition(100);  // never past the bytes written
    EXPECT_EQ(stream.getPosition(), 8u);

    stream.truncate(3);
    EXPECT_EQ(stream.getSize(), 3u);
    EXPECT_EQ(stream.getPosition(), 3u);
}

TEST(OutputStreamTest, WritingItsOwnBytesWhileGrowing)
{
    LEStream stream;
    stream.writeBytes(std::string(32, 'a').data(), 32);  // full
    stream.writeBytes(stream.getData(), stream.getSize());
    EXPECT_EQ(bytesOf(stream), std::vector<std::uint8_t>(64, 'a'));
}

TEST(OutputStreamTest, Chunks)
{
    LEStream stream;
    SizeHeader outer;
    TwoByteHeader inner;
    stream.write8(0xEE);
    stream.writeChunkHeader(outer);
    stream.writeBytes("hello", 5);
    stream.writeChunkHeader(inner);
    stream.writeBytes(std::string(200, 'x').data(), 200);
    EXPECT_EQ(stream.getOpenChunkCount(), 2u);
    EXPECT_TRUE(stream.endChunk(inner));
    EXPECT_TRUE(stream.endChunk(outer));
    EXPECT_FALSE(stream.endChunk(outer));  // nothing left open

    const std::vector<std::uint8_t> bytes = bytesOf(stream);
    ASSERT_EQ(bytes.size(), 1u + 4 + 5 + 2 + 200);
    EXPECT_EQ(stream.getPosition(), stream.getSize());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 1, bytes.begin() + 5), (std::vector<std::uint8_t>{207, 0, 0, 0}));
    EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 10), "hello");
    EXPECT_EQ(bytes[10], 0xC8);
    EXPECT_EQ(bytes[11], 0x01);

    LEStream small;
    small.writeChunkHeader(outer);
    small.writeBytes("abcde", 5);
    small.endChunk(outer);
    EXPECT_EQ(bytesOf(small), (std::vector<std::uint8_t>{5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}));
}

TEST(OutputStreamTest, InsertBytes)
{
    LEStream stream;
    stream.writeBytes("body", 4);
    stream.insertBytes(0, "head", 4);
    EXPECT_EQ(stream.getPosition(), 4u);  // the write position stays
    stream.insertBytes(100, "!", 1);       // past the end: at the end
    stream.insertBytes(4, stream.getData(), 2);  // its own bytes
    EXPECT_EQ(bytesOf(stream), (std::vector<std::uint8_t>{'h', 'e', 'a', 'd', 'h', 'e', 'b', 'o', 'd', 'y', '!'}));
}

TEST(OutputStreamTest, BorrowedBufferIsCopiedBeforeGrowing)
{
    std::uint8_t buffer[8] = {};
    {
        LEStream stream(buffer, sizeof buffer);
        stream.write32(0x04030201);
        EXPECT_TRUE(stream.isBorrowed());
        EXPECT_EQ(stream.getData(), buffer);
        stream.write32(0x08070605);
        stream.write8(0x09);  // no room left: an owned copy
        EXPECT_FALSE(stream.isBorrowed());
        EXPECT_NE(stream.getData(), buffer);
        EXPECT_EQ(bytesOf(stream), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(stream.getCapacity(), 32u);
    }
    EXPECT_EQ(buffer[0], 1);  // left alone, never freed

    std::uint8_t other[4] = {};
    LEStream reserved(other, sizeof other);
    reserved.write8(7);
    reserved.reserve(2);
    EXPECT_FALSE(reserved.isBorrowed());
    EXPECT_EQ(bytesOf(reserved), std::vector<std::uint8_t>{7});
}
