#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include "StreamTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qz::container::Vector;
using qz::engine::base::GUID;
using qz::engine::base::GUID_NONE;
using qz::engine::base::handle::GCH_NONE;
using qz::engine::base::handle::GlobalContextHandle;
using qz::engine::base::handle::SCH_NONE;
using qz::engine::base::handle::StateContextHandle;
using qz::engine::base::handle::UH;
using qz::engine::base::objectbase::IObject;
using qz::engine::base::streambase::IStreamHandleProperty;
using qz::engine::base::streambase::NAMING_BY_NAME;
using qz::engine::base::streambase::ObjectInputStream;
using qz::engine::base::streambase::ObjectOutputStream;
using qz::engine::base::streambase::test::FakeObjectManager;
using qz::engine::base::streambase::test::RecordingHandleProperty;
using qz::engine::base::streambase::test::RecordingLogger;

using Bytes = std::vector<std::uint8_t>;

GUID guidOf(std::uint32_t n)
{
    return GUID::fromRawWords(n, n, 0x00770000u, 0x00003300u);
}

std::string textOf(std::uint32_t n)
{
    char text[GUID::TEXT_CAPACITY];
    guidOf(n).format(text, sizeof text);
    return text;
}

/// A global manager holding a state's representant, whose manager holds a scene owner,
/// whose scene manager holds an object.
struct World
{
    FakeObjectManager scene;
    FakeObjectManager state;
    FakeObjectManager global;
    const UH stateUH{0x20080001u};
    const UH ownerUH{0x40080002u};
    const UH objectUH{0x60080003u};

    World()
    {
        global.add(guidOf(1), stateUH, &state);
        state.add(guidOf(2), ownerUH, &scene);
        scene.add(guidOf(3), objectUH);
    }
};

Bytes finish(ObjectOutputStream& out)
{
    out.finalize();
    return Bytes(out.getData(), out.getData() + out.getSize());
}

Bytes guids(std::initializer_list<std::uint32_t> numbers)
{
    ObjectOutputStream out(NAMING_BY_NAME, nullptr);
    for (std::uint32_t n : numbers)
        out.writeGUID(n ? guidOf(n) : GUID_NONE);
    return finish(out);
}

/// A 32-bit count in front of the bytes.
Bytes concatCount(std::uint32_t count, const Bytes& elements)
{
    Bytes all = {std::uint8_t(count), std::uint8_t(count >> 8), std::uint8_t(count >> 16), std::uint8_t(count >> 24)};
    all.insert(all.end(), elements.begin(), elements.end());
    return all;
}

TEST(ContextHandleStreamTest, ContextHandlesAreWrittenAsTheGUIDsOfEveryLevel)
{
    World world;
    ObjectOutputStream out(NAMING_BY_NAME, &world.global);
    out.writeGCH({world.stateUH, world.ownerUH, world.objectUH});
    world.scene.remove(world.objectUH);
    out.writeGCH({world.stateUH, world.ownerUH, world.objectUH});

    ObjectOutputStream stateOut(NAMING_BY_NAME, &world.state);
    Vector<StateContextHandle> array;
    array.pushBack({world.ownerUH, world.objectUH});
    stateOut.writeSCHArray(array);
    EXPECT_EQ(finish(out), guids({1, 2, 3, 0, 0, 0}));
    // The context node still exists, yet the object does not: both GUIDs are none.
    EXPECT_EQ(finish(stateOut), concatCount(1, guids({0, 0})));
}

TEST(ContextHandleStreamTest, ImmediateContextHandlesResolveLevelByLevel)
{
    World world;
    const Bytes bytes = guids({2, 3, 2, 9, 0, 3, 1, 2, 3, 1, 9, 3});
    RecordingLogger logger;
    ObjectInputStream in(NAMING_BY_NAME, &world.state, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    in.setLogger(&logger);
    StateContextHandle found, missing, none{UH(1), UH(2)};
    in.readSCH(found);
    in.readSCH(missing);
    in.readSCH(none);
    EXPECT_EQ(found, (StateContextHandle{world.ownerUH, world.objectUH}));
    EXPECT_EQ(missing, SCH_NONE);
    EXPECT_EQ(none, SCH_NONE);
    EXPECT_EQ(logger.lines,
              std::vector<std::string>{"ObjectInputStreamHelper::resolveSCH - Could not directly resolve SCH " + textOf(9)});
    EXPECT_TRUE(in.hasError());

    ObjectInputStream global(NAMING_BY_NAME, &world.global, bytes.data() + 96, 96);
    global.setLogger(&logger);
    GlobalContextHandle gch, lost;
    global.readGCH(gch);
    global.readGCH(lost);
    EXPECT_EQ(gch, (GlobalContextHandle{world.stateUH, world.ownerUH, world.objectUH}));
    EXPECT_EQ(lost, GCH_NONE);
    EXPECT_EQ(logger.lines.back(),
              "ObjectInputStreamHelper::resolveGCH - Could not directly resolve GCH scene " + textOf(9));
}

TEST(ContextHandleStreamTest, DeferredContextHandlesResolveWhenTheStreamIsFinished)
{
    World world;
    RecordingHandleProperty single("Spot", IStreamHandleProperty::TYPE_SCH);
    RecordingHandleProperty many("Spots", IStreamHandleProperty::TYPE_GCH_ARRAY);
    IObject* node = reinterpret_cast<IObject*>(&world);
    // An SCH, then a GCH array of three: resolved, none (first GUID none), unknown object.
    Bytes bytes = guids({1, 2});
    const Bytes array = concatCount(3, guids({1, 2, 3, 0, 2, 3, 1, 2, 8}));
    bytes.insert(bytes.end(), array.begin(), array.end());

    RecordingLogger logger;
    ObjectInputStream in(NAMING_BY_NAME, &world.global, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    in.setLogger(&logger);
    StateContextHandle sch;
    Vector<GlobalContextHandle> gchs;
    in.readSCHDeferred(single, node, sch);
    in.readGCHArrayDeferred(many, node, gchs);
    EXPECT_EQ(gchs.size(), 3u);
    EXPECT_EQ(single.setCount + many.setCount, 0);
    EXPECT_FALSE(in.finishReading());

    EXPECT_EQ(single.schs, (std::vector<StateContextHandle>{{world.stateUH, world.ownerUH}}));
    EXPECT_EQ(single.lastNode, node);
    EXPECT_EQ(many.gchs, (std::vector<GlobalContextHandle>{
                             {world.stateUH, world.ownerUH, world.objectUH}, GCH_NONE, GCH_NONE}));
    EXPECT_EQ(logger.lines, std::vector<std::string>{"ObjectInputStreamHelper::resolveProperties - Could not resolve GCH " +
                                                        textOf(8) + " for property \"Spots\""});
    EXPECT_TRUE(in.getPropertyResolver().getGCHFixups().empty());
}

} // namespace
