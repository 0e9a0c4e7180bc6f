#include "qz/engine/base/streambase/ObjectInputStream.h"

#include "StreamTestDoubles.h"
#include "qz/engine/base/streambase/InputStreamGUIDRemapper.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/string/DynamicString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using qz::container::Vector;
using qz::engine::base::GUID;
using qz::engine::base::GUID_NONE;
using qz::engine::base::handle::UH;
using qz::engine::base::handle::UH_NONE;
using qz::engine::base::objectbase::IObject;
using qz::engine::base::streambase::IStreamHandleProperty;
using qz::engine::base::streambase::IStreamObjectManager;
using qz::engine::base::streambase::InputStreamGUIDRemapper;
using qz::engine::base::streambase::NAMING_BY_NAME;
using qz::engine::base::streambase::ObjectInputStream;
using qz::engine::base::streambase::ObjectOutputStream;
using qz::engine::base::streambase::test::FakeObjectManager;
using qz::engine::base::streambase::test::RecordingHandleProperty;
using qz::engine::base::streambase::test::RecordingLogger;
using qz::string::DynamicString;

using Bytes = std::vector<std::uint8_t>;

const GUID kFirstGUID = GUID::fromRawWords(0x11111111u, 0x22222222u, 0x00770000u, 0x00003300u);
const GUID kSecondGUID = GUID::fromRawWords(0x33333333u, 0x44444444u, 0x00770000u, 0x00003300u);
const UH kFirstUH(0x00080001u);
const UH kSecondUH(0x00080002u);
const char* const kFirstText = "GUID('0x11111111','0x22222222','0x00770000','0x00003300')";

Bytes concatBytes(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// A finished stream's bytes, kept alive for the reader.
Bytes finish(ObjectOutputStream& out)
{
    out.finalize();
    return Bytes(out.getData(), out.getData() + out.getSize());
}

/// A reader that logs into `logger`.
struct Reader
{
    Reader(const Bytes& bytes, IStreamObjectManager* manager = nullptr)
        : in(NAMING_BY_NAME, manager, bytes.data(), static_cast<std::uint32_t>(bytes.size()))
    {
        in.setLogger(&logger);
    }
    RecordingLogger logger;
    ObjectInputStream in;
};

TEST(ObjectInputStreamTest, ReadsBackWhatTheOutputStreamWrote)
{
    FakeObjectManager manager;
    manager.add(kFirstGUID, kFirstUH);
    ObjectOutputStream out(NAMING_BY_NAME, &manager);
    out.writeString(DynamicString("alpha"));
    out.writeBool(true);
    out.writeFloat(-2.5f);
    out.writeDouble(0.125);
    out.writeCString("inline");
    out.writeString(DynamicString("beta"));
    out.writeString(DynamicString("alpha"));
    out.writeUH(kFirstUH);
    out.writeGUID(kSecondGUID);
    const Bytes bytes = finish(out);

    Reader reader(bytes, &manager);
    ObjectInputStream& in = reader.in;
    DynamicString first, second, third;
    EXPECT_TRUE(in.readString(first));
    EXPECT_TRUE(in.readBool());
    EXPECT_EQ(in.readFloat(), -2.5f);
    EXPECT_EQ(in.readDouble(), 0.125);
    std::uint32_t length = 99;
    EXPECT_STREQ(in.readCString(length), "inline");
    EXPECT_EQ(length, 6u);
    EXPECT_TRUE(in.readString(second));
    EXPECT_TRUE(in.readString(third));
    UH handle;
    in.readUH(handle);
    GUID guid;
    in.readGUID(guid);
    EXPECT_STREQ(first.getChars(), "alpha");
    EXPECT_STREQ(second.getChars(), "beta");
    EXPECT_EQ(third.getChars(), first.getChars());
    EXPECT_EQ(handle, kFirstUH);
    EXPECT_EQ(guid, kSecondGUID);
    EXPECT_EQ(in.getBytesLeft(), 0u);
    EXPECT_TRUE(in.finishReading());
    EXPECT_TRUE(reader.logger.lines.empty());
}

TEST(ObjectInputStreamTest, StringTablesAtTheStart)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::uint32_t bodyStart;
        const char* expected; // the string the body's index names; null: the target stays unchanged
    };
    const Case cases[] = {
        {"old table, 16-bit index",
         {0x44, 0x53, 0x54, 0x00, 0x01, 0x02, 0x00, 0x61, 0x00, 0x62, 0x63, 0x00, 0x01, 0x00}, 12, "bc"},
        {"dynamic table, 32-bit index",
         {0x64, 0x53, 0x54, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x78, 0x00, 0x00, 0x00, 0x00, 0x00}, 11, "x"},
        {"static table after the dynamic one",
         {0x64, 0x53, 0x54, 0x00, 0x01, 0x01, 0, 0, 0, 0x78, 0x00, 0x53, 0x53, 0x54, 0x00, 0x01, 0x01, 0x00, 0x79,
          0x00, 0x00, 0x00, 0x00, 0x00},
         20, "x"},
        {"marker with another version byte", {0x64, 0x53, 0x54, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00}, 5, nullptr},
        {"no marker", {0x00, 0x00, 0x00, 0x00}, 0, nullptr},
        {"index beyond the table", {0x64, 0x53, 0x54, 0x00, 0x01, 0x01, 0, 0, 0, 0x78, 0x00, 0x01, 0, 0, 0}, 11,
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader reader(c.bytes);
        EXPECT_EQ(reader.in.getPosition(), c.bodyStart);
        DynamicString target("unchanged");
        EXPECT_EQ(reader.in.readString(target), c.expected != nullptr);
        EXPECT_STREQ(target.getChars(), c.expected ? c.expected : "unchanged");
        EXPECT_FALSE(reader.in.hasError());
    }
}

TEST(ObjectInputStreamTest, StaticTableStringsArePermanent)
{
    const Bytes bytes = {0x53, 0x53, 0x54, 0x00, 0x01, 0x01, 0x00, 's', 't', 0x00};
    Reader reader(bytes);
    ASSERT_EQ(reader.in.getStringResolver().getStaticTable().size(), 1u);
    EXPECT_TRUE(reader.in.getStringResolver().getStaticTable()[0].isPermanent());
    EXPECT_EQ(reader.in.getBytesLeft(), 0u);
}

TEST(ObjectInputStreamTest, CountsBeyondTheBytesLeftAreRefusedBeforeAllocating)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool readArray;
    };
    const Case cases[] = {
        {"string count", {0x64, 0x53, 0x54, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}, false},
        {"unterminated table string", {0x64, 0x53, 0x54, 0x00, 0x01, 0x01, 0, 0, 0, 'a', 'b'}, false},
        {"handle array count", {0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0}, true},
        {"handle array one short", concatBytes({{2, 0, 0, 0}, Bytes(31, 0)}), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader reader(c.bytes);
        Vector<UH> handles;
        handles.pushBack(kFirstUH);
        if (c.readArray)
            reader.in.readUHArray(handles);
        EXPECT_TRUE(reader.in.hasError());
        EXPECT_EQ(reader.in.getBytesLeft(), 0u);
        EXPECT_TRUE(reader.in.getStringResolver().getDynamicTable().empty());
        if (c.readArray)
        {
            EXPECT_TRUE(handles.empty());
        }
    }
}

TEST(ObjectInputStreamTest, ReadsPastTheEndYieldZeroAndSetTheErrorFlag)
{
    const Bytes three = {1, 2, 3};
    Reader reader(three);
    EXPECT_EQ(reader.in.read32(), 0u);
    EXPECT_TRUE(reader.in.hasError());
    EXPECT_EQ(reader.in.getPosition(), 3u);
    GUID guid = kFirstGUID;
    reader.in.readGUID(guid);
    EXPECT_EQ(guid, GUID::fromRawWords(0, 0, 0, 0));
    std::uint32_t length = 7;
    EXPECT_STREQ(reader.in.readCString(length), "");
    EXPECT_EQ(length, 0u);

    const Bytes unterminated = {'a', 'b'};
    Reader text(unterminated);
    EXPECT_STREQ(text.in.readCString(length), "");
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(text.in.hasError());

    Reader empty(Bytes{});
    EXPECT_EQ(empty.in.readTinySize(), 0u);
    EXPECT_TRUE(empty.in.hasError());
}

TEST(ObjectInputStreamTest, TinySizes)
{
    const std::pair<Bytes, std::uint32_t> cases[] = {
        {{0x05}, 5}, {{0x7F}, 127}, {{0xC8, 0x01}, 200}, {{0x80, 0x00}, 0}, {{0xFF, 0xFF}, 0x7FFF}};
    for (const auto& [bytes, size] : cases)
    {
        Reader reader(bytes);
        EXPECT_EQ(reader.in.readTinySize(), size);
        EXPECT_EQ(reader.in.getBytesLeft(), 0u);
        EXPECT_FALSE(reader.in.hasError());
    }
}

Bytes guidBytes(std::initializer_list<GUID> guids)
{
    ObjectOutputStream out(NAMING_BY_NAME, nullptr);
    for (const GUID& guid : guids)
        out.writeGUID(guid);
    return finish(out);
}

TEST(ObjectInputStreamTest, ImmediateHandles)
{
    FakeObjectManager manager;
    manager.add(kSecondGUID, kSecondUH);
    const Bytes bytes = guidBytes({GUID_NONE, kSecondGUID, kFirstGUID});

    Reader strict(bytes, &manager);
    UH none(0x1234u), found, missing(0x1234u);
    strict.in.readUH(none);
    EXPECT_FALSE(strict.in.hasError());
    strict.in.readUH(found);
    strict.in.readUH(missing);
    EXPECT_EQ(none, UH_NONE);
    EXPECT_EQ(found, kSecondUH);
    EXPECT_EQ(missing, UH_NONE);
    EXPECT_TRUE(strict.in.hasError());
    // A failed reference leaves the position where it is.
    EXPECT_EQ(strict.in.getPosition(), 48u);
    EXPECT_EQ(strict.logger.lines,
              std::vector<std::string>{std::string("ObjectInputStreamHelper::resolveGUID - Could not directly resolve UH for ") +
                                       kFirstText + " in stream data."});

    Reader lenient(bytes, &manager);
    lenient.in.setAllowMissingHandles(true);
    Vector<UH> handles;
    for (int i = 0; i < 3; ++i)
    {
        UH handle;
        GUID guid;
        lenient.in.readUHWithGUID(handle, guid, false);
        handles.pushBack(handle);
        if (i == 2)
        {
            EXPECT_EQ(guid, kFirstGUID);
        }
    }
    EXPECT_EQ(handles[2], UH_NONE);
    EXPECT_FALSE(lenient.in.hasError());
    EXPECT_TRUE(lenient.logger.lines.empty());
}

TEST(ObjectInputStreamTest, LookupsGoThroughTheRemapperThenTheParentManagers)
{
    FakeObjectManager global;
    global.add(kFirstGUID, kFirstUH);
    FakeObjectManager scene(&global);

    /// Reads every GUID it is asked for as the copy's GUID.
    class CopyRemapper : public InputStreamGUIDRemapper
    {
    public:
        explicit CopyRemapper(FakeObjectManager& copies) : m_copies(copies) {}
        IObject* findObject(IStreamObjectManager*, const GUID& guid) override
        {
            return guid == kSecondGUID ? m_copies.findObjectByGUID(kFirstGUID) : nullptr;
        }

    private:
        FakeObjectManager& m_copies;
    };
    FakeObjectManager copies;
    copies.add(kFirstGUID, UH(0x00080077u));

    const Bytes bytes = guidBytes({kFirstGUID, kSecondGUID});
    Reader reader(bytes, &scene);
    UH fromParent;
    reader.in.readUH(fromParent);
    EXPECT_EQ(fromParent, kFirstUH);
    EXPECT_FALSE(reader.in.hasError());

    Reader copy(bytes, &copies);
    CopyRemapper copyRemapper(copies);
    copy.in.setRemapper(copyRemapper);
    UH first, second;
    copy.in.readUH(first);
    copy.in.readUH(second);
    EXPECT_EQ(first, UH(0x00080077u));
    EXPECT_EQ(second, UH(0x00080077u));
    EXPECT_FALSE(copy.in.hasError());
}

TEST(ObjectInputStreamTest, DeferredHandlesResolveWhenTheStreamIsFinished)
{
    FakeObjectManager manager;
    RecordingHandleProperty target("Target", IStreamHandleProperty::TYPE_UH);
    RecordingHandleProperty targets("Targets", IStreamHandleProperty::TYPE_UH_ARRAY);
    RecordingHandleProperty lost("Lost", IStreamHandleProperty::TYPE_UH);
    RecordingHandleProperty notHandles("Other", 6);
    IObject* node = reinterpret_cast<IObject*>(&manager);

    ObjectOutputStream out(NAMING_BY_NAME, nullptr);
    out.writeGUID(kFirstGUID);
    out.write32(3);
    out.writeGUID(kSecondGUID);
    out.writeGUID(GUID_NONE);
    out.writeGUID(kFirstGUID);
    out.writeGUID(kSecondGUID);
    out.writeGUID(kFirstGUID);
    out.writeGUID(GUID_NONE);
    const Bytes bytes = finish(out);

    Reader reader(bytes, &manager);
    UH single(0x5555u);
    Vector<UH> array;
    reader.in.readUHDeferred(target, node, single);
    reader.in.readUHArrayDeferred(targets, node, array);
    UH lostValue, otherValue, noneValue(0x5555u);
    reader.in.readUHDeferred(lost, node, lostValue);
    reader.in.readUHDeferred(notHandles, node, otherValue);
    reader.in.readUHDeferred(target, node, noneValue);
    EXPECT_EQ(noneValue, UH_NONE);
    EXPECT_EQ(array.size(), 3u);
    EXPECT_EQ(target.setCount + targets.setCount, 0);

    // The objects exist only after their references were read.
    manager.add(kFirstGUID, kFirstUH);
    EXPECT_FALSE(reader.in.finishReading());

    EXPECT_EQ(target.single, kFirstUH);
    EXPECT_EQ(target.lastNode, node);
    EXPECT_EQ(targets.array, (std::vector<UH>{UH_NONE, UH_NONE, kFirstUH}));
    EXPECT_EQ(lost.single, UH_NONE);
    EXPECT_EQ(notHandles.setCount, 0);
    const std::string second = "GUID('0x33333333','0x44444444','0x00770000','0x00003300')";
    EXPECT_EQ(reader.logger.lines,
              (std::vector<std::string>{
                  "ObjectInputStreamHelper::resolveProperties - Could not resolve " + second + " for property \"Targets\"",
                  "ObjectInputStreamHelper::resolveProperties - Could not resolve " + second + " for property \"Lost\""}));
    EXPECT_TRUE(reader.in.getPropertyResolver().getUHFixups().empty());
}

TEST(ObjectInputStreamTest, FullReadRequirementFailsOnLeftoverBytes)
{
    const Bytes bytes = {1, 2, 3, 4, 5, 6};
    for (const bool require : {false, true})
    {
        Reader reader(bytes);
        reader.in.setRequireFullRead(require);
        reader.in.read32();
        EXPECT_EQ(reader.in.finishReading(), !require);
    }
}

} // namespace
