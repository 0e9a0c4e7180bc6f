#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include "StreamTestDoubles.h"
#include "qz/engine/base/streambase/SizeChunkHeader.h"
#include "qz/engine/base/streambase/TinyVariableSizeChunkHeader.h"
#include "qz/string/DynamicString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qz::engine::base::GUID;
using qz::engine::base::GUID_NONE;
using qz::engine::base::handle::UH;
using qz::engine::base::handle::UH_NONE;
using qz::engine::base::streambase::NAMING_BY_NAME;
using qz::engine::base::streambase::ObjectOutputStream;
using qz::engine::base::streambase::SizeChunkHeader;
using qz::engine::base::streambase::TinyVariableSizeChunkHeader;
using qz::engine::base::streambase::test::FakeObjectManager;
using qz::engine::base::streambase::test::RecordingLogger;
using qz::string::DynamicString;

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const ObjectOutputStream& out)
{
    return Bytes(out.getData(), out.getData() + out.getSize());
}

const GUID kObjectGUID = GUID::fromRawWords(0x04030201u, 0x08070605u, 0x0C770A09u, 0x10333F0Du);
const Bytes kObjectGUIDBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                0x09, 0x0A, 0x77, 0x0C, 0x0D, 0x3F, 0x33, 0x10};
const Bytes kNoneGUIDBytes = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0, 0, 0, 0, 0};

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ObjectOutputStreamTest, StreamWithoutStringsHasNoTable)
{
    ObjectOutputStream out(NAMING_BY_NAME, nullptr);
    out.write32(0x11223344u);
    EXPECT_TRUE(out.finalize());
    EXPECT_EQ(bytesOf(out), (Bytes{0x44, 0x33, 0x22, 0x11}));
}

TEST(ObjectOutputStreamTest, StringTableGoesInFrontOfTheBody)
{
    ObjectOutputStream out(NAMING_BY_NAME, nullptr);
    out.writeString(DynamicString("a"));
    out.writeString(DynamicString("bc"));
    out.write16(0xBEEF);
    ASSERT_EQ(out.getSize(), 10u);
    EXPECT_TRUE(out.finalize());
    EXPECT_EQ(bytesOf(out), (Bytes{0x64, 0x53, 0x54, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x63,
                                   0x00, 0, 0, 0, 0, 1, 0, 0, 0, 0xEF, 0xBE}));
}

TEST(ObjectOutputStreamTest, StringTableGoesWhereTheStreamSays)
{
    /// A stream whose first four bytes are a header of its own, ahead of the table.
    class HeaderFirstStream : public ObjectOutputStream
    {
    public:
        HeaderFirstStream() : ObjectOutputStream(NAMING_BY_NAME, nullptr) {}
        std::uint32_t getTablePosition() const override { return 4; }
    };
    HeaderFirstStream out;
    out.write32(0xA1A2A3A4u);
    out.writeString(DynamicString("z"));
    out.finalize();
    EXPECT_EQ(bytesOf(out), (Bytes{0xA4, 0xA3, 0xA2, 0xA1, 0x64, 0x53, 0x54, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 'z',
                                   0x00, 0, 0, 0, 0}));
}

TEST(ObjectOutputStreamTest, RepeatedStringIsStoredOnceAndFinishingTwiceChangesNothing)
{
    ObjectOutputStream out(NAMING_BY_NAME, nullptr);
    for (int i = 0; i < 3; ++i)
        out.writeString(DynamicString("name"));
    out.writeString(DynamicString());
    EXPECT_TRUE(out.finalize());
    // The table holds "name" and the empty text; the body is index 0 three times, then 1.
    const Bytes expected = concat({{0x64, 0x53, 0x54, 0x00, 0x01, 0x02, 0, 0, 0, 'n', 'a', 'm', 'e', 0, 0},
                                   Bytes(12, 0),
                                   {1, 0, 0, 0}});
    EXPECT_EQ(bytesOf(out), expected);
    EXPECT_FALSE(out.finalize());
    EXPECT_EQ(bytesOf(out), expected);
}

TEST(ObjectOutputStreamTest, PrimitivesAreLittleEndianAndUnaligned)
{
    ObjectOutputStream out(NAMING_BY_NAME, nullptr);
    out.writeBool(7);
    out.write16(0x0102);
    out.writeFloat(1.0f);
    out.writeDouble(2.0);
    out.writeCString("hi");
    out.writeGUID(kObjectGUID);
    out.finalize();
    EXPECT_EQ(bytesOf(out), concat({{0x01, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40, 'h', 'i', 0},
                                    kObjectGUIDBytes}));
}

TEST(ObjectOutputStreamTest, HandlesAreWrittenAsTheGUIDsOfTheirObjects)
{
    FakeObjectManager manager;
    const UH live(0x00080001u);
    const UH deleted(0x00080002u);
    manager.add(kObjectGUID, live);
    manager.add(GUID::fromRawWords(5, 6, 0x00770000u, 0x00003300u), deleted);
    manager.remove(deleted);

    ObjectOutputStream out(NAMING_BY_NAME, &manager);
    out.writeUH(live);
    out.writeUH(deleted);
    out.writeUH(UH_NONE);
    qz::container::Vector<UH> array;
    array.pushBack(deleted);
    array.pushBack(live);
    out.writeUHArray(array);
    EXPECT_EQ(bytesOf(out), concat({kObjectGUIDBytes, kNoneGUIDBytes, kNoneGUIDBytes, {2, 0, 0, 0}, kNoneGUIDBytes,
                                    kObjectGUIDBytes}));

    ObjectOutputStream withoutManager(NAMING_BY_NAME, nullptr);
    withoutManager.writeUH(live);
    EXPECT_EQ(bytesOf(withoutManager), kNoneGUIDBytes);
}

TEST(ObjectOutputStreamTest, ChunkHeadersHoldTheContentSize)
{
    ObjectOutputStream out(NAMING_BY_NAME, nullptr);
    SizeChunkHeader sizeHeader;
    out.writeChunkHeader(sizeHeader);
    out.writeBytes("abcde", 5);
    out.endChunk(sizeHeader);
    EXPECT_EQ(bytesOf(out), (Bytes{5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}));

    ObjectOutputStream tiny(NAMING_BY_NAME, nullptr);
    TinyVariableSizeChunkHeader<ObjectOutputStream> outer(0x7FFF);
    TinyVariableSizeChunkHeader<ObjectOutputStream> inner(10);
    tiny.writeChunkHeader(outer);
    tiny.writeChunkHeader(inner);
    tiny.write8(9);
    tiny.endChunk(inner);
    const Bytes filler(198, 0x5A);
    tiny.writeBytes(filler.data(), static_cast<std::uint32_t>(filler.size()));
    tiny.endChunk(outer);
    const Bytes data = bytesOf(tiny);
    ASSERT_EQ(data.size(), 202u);
    EXPECT_EQ((Bytes{data[0], data[1], data[2], data[3]}), (Bytes{0xC8, 0x01, 0x01, 0x09}));
    EXPECT_FALSE(tiny.hasError());
}

TEST(ObjectOutputStreamTest, ChunkTooLargeForItsSizeFieldFailsTheStream)
{
    struct Case
    {
        std::uint32_t madeFor;
        std::uint32_t content;
        bool refused;
    };
    const Case cases[] = {{127, 127, false}, {127, 128, true}, {128, 0x7FFF, false}, {128, 0x8000, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.content);
        RecordingLogger logger;
        ObjectOutputStream out(NAMING_BY_NAME, nullptr);
        out.setLogger(&logger);
        TinyVariableSizeChunkHeader<ObjectOutputStream> header(c.madeFor);
        out.writeChunkHeader(header);
        const Bytes content(c.content, 0x11);
        out.writeBytes(content.data(), c.content);
        out.endChunk(header);
        EXPECT_EQ(out.hasError(), c.refused);
        EXPECT_EQ(header.hasFailed(), c.refused);
        EXPECT_EQ(logger.lines.size(), c.refused ? 1u : 0u);
        if (c.refused)
        {
            // The size field is left zero rather than holding a cut size.
            for (std::uint32_t i = 0; i < header.getHeaderSize(); ++i)
                EXPECT_EQ(out.getData()[i], 0);
        }
    }
}

} // namespace
