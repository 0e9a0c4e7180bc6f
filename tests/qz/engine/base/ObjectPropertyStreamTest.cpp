#include "qz/engine/base/ObjectProperty.h"

#include "PropertyTestClasses.h"
#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/streambase/StreamTestDoubles.h"
#include "qz/engine/base/streambase/TempObjectInputStream.h"
#include "qz/engine/base/streambase/TempObjectOutputStream.h"
#include "qz/sys/RecordingLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using qz::engine::base::GUID;
using qz::engine::base::ObjectProperty;
using qz::engine::base::handle::StateContextHandle;
using qz::engine::base::handle::UH;
using qz::engine::base::streambase::NAMING_BY_INDEX;
using qz::engine::base::streambase::ObjectInputStream;
using qz::engine::base::streambase::ObjectOutputStream;
using qz::engine::base::streambase::TempObjectInputStream;
using qz::engine::base::streambase::TempObjectOutputStream;
using qz::engine::base::streambase::test::FakeObjectManager;
using qz::engine::base::test::Door;
using qz::math::Quaternion;
using qz::math::Vec3;

using Bytes = std::vector<std::uint8_t>;

using qz::engine::base::test::doorProperty;

Bytes bytesOf(const TempObjectOutputStream& out)
{
    return Bytes(out.getData(), out.getData() + out.getSize());
}

Bytes finish(ObjectOutputStream& out)
{
    out.finalize();
    return Bytes(out.getData(), out.getData() + out.getSize());
}

GUID guidOf(std::uint32_t n)
{
    return GUID::fromRawWords(n, n, 0x00770000u, 0x00003300u);
}

/// A door with a value in every property that a stream can carry without objects.
void fill(Door& door)
{
    door.setMinHealth(-1.5f);
    door.setOpen(true);
    door.setLevel(-7);
    door.setWidth(-300);
    door.setCount(-123456);
    door.setMask(0xDEADBEEFu);
    door.setPosition(Vec3<float>(1.5f, -2.0f, 1e-7f));
    door.setSize(qz::math::Vec2<float>(3, 4));
    door.setRotation(Quaternion<float>(0.5f, 0.5f, -0.5f, 0.5f));
    door.setColor(qz::math::Color3<float>(0.25f, 0.5f, 1.0f));
    door.setLabel("right wing");
    door.setNote(qz::string::TemporaryHeapString("a note"));
    door.setKey(guidOf(9));
    door.setOpenedAt(qz::time::Time(12345.125));
    qz::engine::base::IntPropertyArray codes;
    codes.pushBack(4);
    codes.pushBack(-5);
    door.setCodes(codes);
    qz::engine::base::TemporaryHeapStringPropertyArray lines;
    lines.pushBack(qz::string::TemporaryHeapString("first"));
    lines.pushBack(qz::string::TemporaryHeapString(""));
    door.setLines(lines);
    door.setMode(Door::MODE_LOCKED);
}

const char* const CARRIED[] = {"MinHealth", "Open",  "Level", "Width",    "Count", "Mask",  "Position",
                               "Size",      "Rotation", "Color", "Label", "Note",  "Key",   "OpenedAt",
                               "Codes",     "Lines", "Mode"};

/// Whether every carried property of the two doors is equal by its kind's rule.
void expectSameValues(const Door& expected, const Door& actual)
{
    for (const char* name : CARRIED)
    {
        Door scratch;
        // copyValue without force reports a difference; the target is a scratch copy.
        doorProperty(name).copyValue(&actual, doorProperty(name), &scratch, true);
        EXPECT_FALSE(doorProperty(name).copyValue(&expected, doorProperty(name), &scratch, false)) << name;
    }
}

TEST(ObjectPropertyStreamTest, EveryKindRoundTripsThroughTheTemporaryStream)
{
    Door::ensureRegistered();
    Door source;
    fill(source);
    TempObjectOutputStream out;
    for (const char* name : CARRIED)
        doorProperty(name).writeValueToTempStream(&source, out);
    const Bytes bytes = bytesOf(out);

    Door target;
    TempObjectInputStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    for (const char* name : CARRIED)
        doorProperty(name).readValueFromTempStream(&target, in);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getBytesLeft(), 0u);
    expectSameValues(source, target);
    EXPECT_EQ(target.changedProperties.size(), std::size(CARRIED));
}

TEST(ObjectPropertyStreamTest, EveryKindRoundTripsThroughTheObjectStream)
{
    Door::ensureRegistered();
    Door source;
    fill(source);
    ObjectOutputStream out(NAMING_BY_INDEX, nullptr);
    for (const char* name : CARRIED)
        doorProperty(name).writeValueToStream(&source, out);
    const Bytes bytes = finish(out);

    Door target;
    ObjectInputStream in(NAMING_BY_INDEX, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    for (const char* name : CARRIED)
        doorProperty(name).readValueFromStream(&target, in);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getBytesLeft(), 0u);
    expectSameValues(source, target);
}

TEST(ObjectPropertyStreamTest, EncodingsAreLittleEndianAndStringsDifferPerStream)
{
    Door::ensureRegistered();
    Door door;
    door.setWidth(0x1234);
    door.setLabel("ab");
    door.setOpen(true);
    TempObjectOutputStream temp;
    doorProperty("Width").writeValueToTempStream(&door, temp);
    doorProperty("Label").writeValueToTempStream(&door, temp);
    doorProperty("Open").writeValueToTempStream(&door, temp);
    EXPECT_EQ(bytesOf(temp), (Bytes{0x34, 0x12, 'a', 'b', 0, 1}));

    // The temporary encoding moves to the object encoding (a string table index) and back.
    const Bytes inline_ = {'x', 'y', 0};
    TempObjectInputStream tempIn(inline_.data(), 3);
    ObjectOutputStream objectOut(NAMING_BY_INDEX, nullptr);
    doorProperty("Label").copyValueFromTempStreamToStream(tempIn, objectOut);
    EXPECT_EQ(objectOut.getSize(), 4u);
    const Bytes objectBytes = finish(objectOut);
    ObjectInputStream objectIn(NAMING_BY_INDEX, nullptr, objectBytes.data(),
                               static_cast<std::uint32_t>(objectBytes.size()));
    TempObjectOutputStream back;
    doorProperty("Label").copyValueFromStreamToTempStream(objectIn, back);
    EXPECT_EQ(bytesOf(back), inline_);
}

TEST(ObjectPropertyStreamTest, ShortReadFlagsTheStreamAndSetsZero)
{
    Door::ensureRegistered();
    const Bytes threeBytes = {1, 2, 3};
    for (const char* name : {"MinHealth", "Position", "Count", "OpenedAt", "Rotation"})
    {
        Door door;
        fill(door);
        TempObjectInputStream in(threeBytes.data(), 3);
        doorProperty(name).readValueFromTempStream(&door, in);
        EXPECT_TRUE(in.hasError()) << name;
        EXPECT_EQ(in.getPosition(), 3u) << name;
        EXPECT_EQ(door.changedProperties.size(), 1u) << name;
    }
    Door door;
    door.setMinHealth(5.0f);
    TempObjectInputStream in(threeBytes.data(), 3);
    doorProperty("MinHealth").readValueFromTempStream(&door, in);
    EXPECT_EQ(door.getMinHealth(), 0.0f);
}

TEST(ObjectPropertyStreamTest, ArrayCountBeyondTheBytesLeftReadsEmpty)
{
    Door::ensureRegistered();
    // A count of 0x40000000 elements with four bytes behind it.
    const Bytes bytes = {0, 0, 0, 0x40, 1, 0, 0, 0};
    for (const char* name : {"Codes", "Lines"})
    {
        Door door;
        fill(door);
        TempObjectInputStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        doorProperty(name).readValueFromTempStream(&door, in);
        EXPECT_TRUE(in.hasError()) << name;
        EXPECT_EQ(in.getBytesLeft(), 0u) << name;
    }
    Door door;
    fill(door);
    TempObjectInputStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    doorProperty("Codes").readValueFromTempStream(&door, in);
    EXPECT_TRUE(door.getCodes().isEmpty());
}

TEST(ObjectPropertyStreamTest, ReadIfChangedSetsOnlyDifferentValues)
{
    Door::ensureRegistered();
    Door door;
    door.setCount(5);
    const Bytes five = {5, 0, 0, 0, 6, 0, 0, 0};
    TempObjectInputStream in(five.data(), static_cast<std::uint32_t>(five.size()));
    doorProperty("Count").readValueFromTempStreamIfChanged(&door, in);
    EXPECT_TRUE(door.changedProperties.empty());
    doorProperty("Count").readValueFromTempStreamIfChanged(&door, in);
    EXPECT_EQ(door.getCount(), 6);
    EXPECT_EQ(door.changedProperties.size(), 1u);
}

TEST(ObjectPropertyStreamTest, HandlesTravelAsGUIDsAndResolveWithoutNotification)
{
    Door::ensureRegistered();
    FakeObjectManager manager;
    const UH objectUH(0x60080003u);
    manager.add(guidOf(3), objectUH);
    Door source;
    source.setTarget(objectUH);
    qz::engine::base::UHPropertyArray watchers;
    watchers.pushBack(objectUH);
    watchers.pushBack(qz::engine::base::handle::UH_NONE);
    source.setWatchers(watchers);

    // Temporary streams resolve at once, through the typed set.
    TempObjectOutputStream temp(&manager);
    doorProperty("Target").writeValueToTempStream(&source, temp);
    doorProperty("Watchers").writeValueToTempStream(&source, temp);
    const Bytes tempBytes = bytesOf(temp);
    EXPECT_EQ(tempBytes.size(), 16u + 4u + 32u);
    Door tempTarget;
    TempObjectInputStream tempIn(tempBytes.data(), static_cast<std::uint32_t>(tempBytes.size()), &manager);
    doorProperty("Target").readValueFromTempStream(&tempTarget, tempIn);
    doorProperty("Watchers").readValueFromTempStream(&tempTarget, tempIn);
    EXPECT_FALSE(tempIn.hasError());
    EXPECT_EQ(tempTarget.getTarget(), objectUH);
    EXPECT_TRUE(tempTarget.getWatchers() == watchers);

    // Object streams leave them to the resolution after reading, which does not notify.
    ObjectOutputStream out(NAMING_BY_INDEX, &manager);
    doorProperty("Target").writeValueToStream(&source, out);
    doorProperty("Watchers").writeValueToStream(&source, out);
    const Bytes bytes = finish(out);
    Door target;
    ObjectInputStream in(NAMING_BY_INDEX, &manager, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    doorProperty("Target").readValueFromStream(&target, in);
    doorProperty("Watchers").readValueFromStream(&target, in);
    EXPECT_EQ(target.getTarget(), qz::engine::base::handle::UH_NONE);
    const std::size_t notified = target.changedProperties.size();
    ASSERT_TRUE(in.finishReading());
    EXPECT_EQ(target.getTarget(), objectUH);
    EXPECT_TRUE(target.getWatchers() == watchers);
    EXPECT_EQ(target.changedProperties.size(), notified);
}

TEST(ObjectPropertyStreamTest, HandlesMoveBetweenStreamsAsTheirGUIDs)
{
    Door::ensureRegistered();
    // No object manager anywhere: the GUIDs must come through unresolved and unchanged.
    TempObjectOutputStream temp;
    temp.writeGUID(guidOf(1));
    temp.write32(2);
    temp.writeGUID(guidOf(2));
    temp.writeGUID(qz::engine::base::GUID_NONE);
    temp.writeGUID(guidOf(3));
    temp.writeGUID(guidOf(4));
    const Bytes original = bytesOf(temp);

    TempObjectInputStream in(original.data(), static_cast<std::uint32_t>(original.size()));
    ObjectOutputStream out(NAMING_BY_INDEX, nullptr);
    for (const char* name : {"Target", "Watchers", "Link"})
        doorProperty(name).copyValueFromTempStreamToStream(in, out);
    EXPECT_FALSE(in.hasError());
    const Bytes objectBytes = finish(out);

    ObjectInputStream objectIn(NAMING_BY_INDEX, nullptr, objectBytes.data(),
                               static_cast<std::uint32_t>(objectBytes.size()));
    TempObjectOutputStream back;
    for (const char* name : {"Target", "Watchers", "Link"})
        doorProperty(name).copyValueFromStreamToTempStream(objectIn, back);
    EXPECT_FALSE(objectIn.hasError());
    EXPECT_EQ(bytesOf(back), original);
}

TEST(ObjectPropertyStreamTest, UnknownHandleInATemporaryStreamFlagsItAndWarnsItsLogger)
{
    Door::ensureRegistered();
    FakeObjectManager manager;
    TempObjectOutputStream out;
    out.writeGUID(guidOf(4));
    const Bytes bytes = bytesOf(out);
    Door door;
    qz::sys::test::RecordingLogger log;
    TempObjectInputStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &manager);
    in.setLogger(&log);
    doorProperty("Target").readValueFromTempStream(&door, in);
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(door.getTarget(), qz::engine::base::handle::UH_NONE);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("ObjectInputStreamHelper::resolveGUID - Could not directly resolve UH for ", 0), 0u)
        << log.lines[0];
}

TEST(ObjectPropertyStreamTest, StringWithoutTerminatorReadsEmpty)
{
    Door::ensureRegistered();
    const Bytes bytes = {'a', 'b'};
    Door door;
    door.setLabel("kept?");
    TempObjectInputStream in(bytes.data(), 2);
    doorProperty("Label").readValueFromTempStream(&door, in);
    EXPECT_TRUE(in.hasError());
    EXPECT_TRUE(door.getLabel().isEmpty());
}

} // namespace
