#include "qz/stream/InputStream.h"
#include "qz/stream/OutputStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qz::lang::BigEndian;
using qz::lang::LittleEndian;

namespace {

template <class Endian>
void checkRoundTrip()
{
    const float vector[4] = {1.5f, -2.25f, 0.0f, 1e-3f};
    qz::stream::OutputStream<Endian> out;
    out.write8(0xAB);
    out.writeBool(true);
    out.write8(7);  // read back as a bool: any non-zero byte is true
    out.write16(0xBEEF);
    out.write32(0xDEADBEEF);
    out.writeFloat(-0.75f);
    out.write64(0x0123456789ABCDEFull);
    out.writeDouble(0.1);
    out.write32x4(vector);
    out.writeCString("name");
    out.writeBytes("xyz", 3);

    qz::stream::InputStream<Endian> in(out.getData(), out.getSize());
    EXPECT_EQ(in.read8(), 0xAB);
    EXPECT_TRUE(in.readBool());
    EXPECT_TRUE(in.readBool());
    EXPECT_EQ(in.read16(), 0xBEEF);
    EXPECT_EQ(in.read32(), 0xDEADBEEFu);
    EXPECT_EQ(in.readFloat(), -0.75f);
    EXPECT_EQ(in.read64(), 0x0123456789ABCDEFull);
    EXPECT_EQ(in.readDouble(), 0.1);
    float back[4] = {};
    in.read32x4(back);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back[i], vector[i]);
    EXPECT_STREQ(in.readCString(), "name");
    char bytes[3] = {};
    EXPECT_TRUE(in.readBytes(bytes, 3));
    EXPECT_EQ(std::string(bytes, 3), "xyz");
    EXPECT_EQ(in.getBytesLeft(), 0u);
    EXPECT_FALSE(in.hasError());
}

} // namespace

TEST(InputStreamTest, RoundTripLittleEndian)
{
    checkRoundTrip<LittleEndian>();
}

TEST(InputStreamTest, RoundTripBigEndian)
{
    checkRoundTrip<BigEndian>();
}

TEST(InputStreamTest, ShortReadsYieldZeroAndStopAtTheEnd)
{
    const std::uint8_t data[] = {1, 2, 3};
    struct Case
    {
        const char* name;
        std::uint32_t skipped;  // bytes consumed before the read
        bool (*read)(qz::stream::InputStream<LittleEndian>&);
    };
    const Case cases[] = {
        {"read32", 0, [](auto& in) { return in.read32() == 0; }},
        {"read16", 2, [](auto& in) { return in.read16() == 0; }},
        {"read8", 3, [](auto& in) { return in.read8() == 0; }},
        {"readFloat", 0, [](auto& in) { return in.readFloat() == 0.0f; }},
        {"read64", 0, [](auto& in) { return in.read64() == 0; }},
        {"readBool", 3, [](auto& in) { return !in.readBool(); }},
        {"read32x3", 0,
         [](auto& in) {
             std::uint32_t values[3] = {9, 9, 9};
             in.read32x3(values);
             return values[0] == 0 && values[1] == 0 && values[2] == 0;
         }},
        {"readBytes", 1,
         [](auto& in) {
             std::uint8_t bytes[4] = {9, 9, 9, 9};
             return !in.readBytes(bytes, 4) && bytes[0] == 0 && bytes[3] == 0;
         }},
        {"skip", 1, [](auto& in) { return !in.skip(3); }},
        {"readCString", 0, [](auto& in) { return std::string(in.readCString()).empty(); }},
    };
    for (const Case& c : cases)
    {
        qz::stream::InputStream<LittleEndian> in(data, sizeof data);
        ASSERT_TRUE(in.skip(c.skipped));
        ASSERT_FALSE(in.hasError());
        EXPECT_TRUE(c.read(in)) << c.name;
        EXPECT_TRUE(in.hasError()) << c.name;
        EXPECT_EQ(in.getPosition(), 3u) << c.name;
        EXPECT_EQ(in.read8(), 0) << c.name;  // stays failed
        EXPECT_TRUE(in.hasError()) << c.name;
    }
}

TEST(InputStreamTest, HugeSizesAreCheckedAgainstTheBytesLeft)
{
    const std::uint8_t data[] = {1, 2, 3, 4};
    qz::stream::InputStream<LittleEndian> in(data, sizeof data);
    in.read8();
    EXPECT_FALSE(in.skip(0xFFFFFFFFu));  // would wrap a careless position + n
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(in.getPosition(), 4u);
}

TEST(InputStreamTest, EmptyReadsAtTheEndSucceed)
{
    const std::uint8_t data[] = {5};
    qz::stream::InputStream<LittleEndian> in(data, sizeof data);
    EXPECT_EQ(in.read8(), 5);
    EXPECT_TRUE(in.skip(0));
    EXPECT_TRUE(in.readBytes(nullptr, 0));
    EXPECT_FALSE(in.hasError());

    qz::stream::InputStream<LittleEndian> none(nullptr, 100);  // no data: nothing to read
    EXPECT_EQ(none.getSize(), 0u);
    EXPECT_EQ(none.read32(), 0u);
    EXPECT_TRUE(none.hasError());
}

TEST(InputStreamTest, CStringNeedsItsTerminator)
{
    const char data[] = {'a', 'b', 0, 'c', 'd'};
    qz::stream::InputStream<LittleEndian> in(data, sizeof data);
    EXPECT_STREQ(in.readCString(), "ab");
    EXPECT_EQ(in.getPosition(), 3u);
    EXPECT_STREQ(in.readCString(), "");  // "cd" runs into the end
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(in.getPosition(), 5u);
}
