#include "ResourceTestWorld.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/module/AbstractPlatformModule.h"
#include "qz/script/BuildTypeSets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz::engine::base::resourcebase::test {
namespace {

using qz::string::DynamicString;

std::int32_t readInt(const ResourceBase& resource, const char* property)
{
    return resource.findPropertyByName(DynamicString(property))->getInt(&resource);
}

std::uint32_t propertyFlags(const ResourceBase& resource, const char* property)
{
    return resource.getPropertyFlags(resource.findPropertyByName(DynamicString(property))->getIndex());
}

qz::container::BitSet buildSet(std::uint32_t bit)
{
    qz::container::BitSet set = qz::script::makeBuildTypeSet(false);
    set.setBit(bit);
    return set;
}

class ResourceBaseTest : public ::testing::Test
{
protected:
    ResourceTestWorld world;
};

TEST_F(ResourceBaseTest, NewResourceStartsUnloadedUnreferencedAndUnstamped)
{
    ResourceBase* resource = world.create<ResourceRoot>();
    EXPECT_EQ(resource->getLoadState(), ResourceBase::LOAD_STATE_NOT_LOADED);
    EXPECT_EQ(resource->getReferenceCount(), 0);
    EXPECT_EQ(resource->getResourceFlags(), 0x4u);
    EXPECT_EQ(resource->getFileTimeStamp(), -1);
    EXPECT_EQ(resource->getStatisticsCategory(), 19);
    EXPECT_EQ(resource->getNumChildren(), 0);
    EXPECT_FALSE(resource->isAlwaysIncluded());
    EXPECT_FALSE(resource->isAlwaysLoaded());
    EXPECT_FALSE(resource->isScriptSaveNeeded());
    qz::string::TemporaryHeapString script;
    resource->getScriptFileName(script);
    EXPECT_STREQ(script.getChars(), ".qzr");
}

TEST_F(ResourceBaseTest, FirstReferenceLoadsOnceAndLastUnloadsAfterTheSignal)
{
    TestTextureResource* texture = world.addTexture("data/a.tga");
    texture->deferLoad = true;
    texture->addReference();
    texture->addReference();
    EXPECT_EQ(texture->loads, 1);
    EXPECT_EQ(texture->getLoadState(), ResourceBase::LOAD_STATE_LOADING);
    texture->finishLoad();
    EXPECT_EQ(texture->getLoadState(), ResourceBase::LOAD_STATE_LOADED);

    std::vector<std::string> events;
    auto connection = texture->connectUnloaded([&] { events.push_back("signal:" + std::to_string(texture->unloads)); });
    texture->release();
    EXPECT_EQ(texture->getLoadState(), ResourceBase::LOAD_STATE_LOADED);
    texture->release();
    EXPECT_EQ(texture->getLoadState(), ResourceBase::LOAD_STATE_NOT_LOADED);
    EXPECT_EQ(events, std::vector<std::string>{"signal:0"});
    EXPECT_EQ(texture->unloads, 1);
}

TEST_F(ResourceBaseTest, LastReleaseKeepsAlwaysLoadedAndLoadingResources)
{
    TestTextureResource* always = world.addTexture("data/always.tga");
    always->setAlwaysLoaded(qz::script::getAllBuildTypes());
    always->addReference();
    always->release();
    EXPECT_EQ(always->getLoadState(), ResourceBase::LOAD_STATE_LOADED);

    TestTextureResource* loading = world.addTexture("data/loading.tga");
    loading->deferLoad = true;
    loading->addReference();
    loading->release();
    EXPECT_EQ(loading->getLoadState(), ResourceBase::LOAD_STATE_LOADING);
    loading->finishLoad();
    EXPECT_EQ(loading->getLoadState(), ResourceBase::LOAD_STATE_LOADED);
    EXPECT_EQ(loading->getReferenceCount(), 0);
    EXPECT_EQ(loading->unloads, 0);
}

/// A platform module of a fixed build, as the application's answers from its properties.
class FixedPlatformModule : public qz::engine::module::AbstractPlatformModule
{
public:
    qz::engine::module::BuildType build = qz::engine::module::BuildTypeLinux;
    qz::engine::module::BuildType getBuildType() const override { return build; }
    qz::engine::module::Platform getPlatform() const override { return qz::engine::module::PlatformLinux; }
};

TEST_F(ResourceBaseTest, ThePlatformModulesBuildIsTheBitOfItsNameInBuildSets)
{
    FixedPlatformModule platform;
    world.resourceEnv->buildTypeSource = &platform;
    TestTextureResource* texture = world.addTexture("data/a.tga");
    texture->setAlwaysLoaded(buildSet(6)); // bit 6 is "BuildTypeLinux"
    EXPECT_TRUE(texture->isAlwaysLoaded());
    platform.build = qz::engine::module::BuildTypeSteamLinux;
    EXPECT_FALSE(texture->isAlwaysLoaded());
    world.resourceEnv->buildTypeSource = &world.buildType;
}

TEST_F(ResourceBaseTest, BuildSetsHoldForTheRunningBuildOrForAll)
{
    TestTextureResource* texture = world.addTexture("data/a.tga");
    texture->setAlwaysLoaded(buildSet(6));
    world.buildType.build = 6;
    EXPECT_TRUE(texture->isAlwaysLoaded());
    world.buildType.build = 7;
    EXPECT_FALSE(texture->isAlwaysLoaded());
    world.buildType.build = 99; // outside the set type: no bit
    EXPECT_FALSE(texture->isAlwaysLoaded());

    texture->setAlwaysReferenced(false);
    EXPECT_FALSE(texture->isAlwaysIncluded());
    texture->setAlwaysReferenced(true);
    EXPECT_TRUE(texture->isAlwaysIncluded());
    EXPECT_TRUE(texture->isAlwaysLoaded());
    EXPECT_EQ(propertyFlags(*texture, "AlwaysIncluded") & 0x42u, 0x42u);
}

TEST_F(ResourceBaseTest, FirstReferenceRecordsTheRunTimeCheckWhenAsked)
{
    world.resourceEnv->checkRunTimeReferences = true;
    TestTextureResource* texture = world.addTexture("data/a.tga");
    texture->setAlwaysIncluded(qz::script::getAllBuildTypes());
    texture->addReference();
    EXPECT_TRUE(texture->wasIncludedAtFirstReference());
    EXPECT_FALSE(texture->wasLoadedAtFirstReference());
}

TEST_F(ResourceBaseTest, ConnectLoadedCallsAtOnceWhenLoadedAndAfterEveryLoad)
{
    TestTextureResource* texture = world.addTexture("data/a.tga");
    texture->addReference();
    int calls = 0;
    ResourceBase::Connection connection = texture->connectLoaded([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    texture->release();
    texture->addReference();
    EXPECT_EQ(calls, 2);
    texture->disconnectLoaded(connection);
    EXPECT_FALSE(connection);
    texture->release();
    texture->addReference();
    EXPECT_EQ(calls, 2);
}

TEST_F(ResourceBaseTest, MemoryFiguresRoundToChunksAndClampLargeSizes)
{
    struct Case
    {
        std::int32_t bytes;
        std::int32_t readBack;
    };
    const Case cases[] = {
        {1, 512}, {1024, 1024}, {-1, 1024}, {16 * 1024 * 1024, 32767 * 512}, {0x7fffffff, 32767 * 512}, {0, 0}};
    TestTextureResource* texture = world.addTexture("data/a.tga");
    for (const Case& c : cases)
    {
        texture->setMemoryUsed(c.bytes);
        EXPECT_EQ(texture->getMemoryUsed(), c.readBack) << c.bytes;
        EXPECT_EQ(readInt(*texture, "MemoryUsed"), c.readBack);
        EXPECT_EQ(readInt(*texture, "MemoryUsageBytesOnPC"), c.readBack);
    }
    EXPECT_EQ(propertyFlags(*texture, "MemoryUsageChunksOnPC") & 0x42u, 0x42u);
    texture->setGraphicsMemoryUsed(513);
    EXPECT_EQ(readInt(*texture, "GraphicsMemoryUsed"), 1024);
    EXPECT_EQ(readInt(*texture, "GraphicsMemoryUsedWithDependencies"), 1024);
}

TEST_F(ResourceBaseTest, DuplicateNamesAreThoseOfOtherObjects)
{
    TestTextureResource* a = world.addTexture("data/a.tga");
    world.addTexture("data/b.tga");
    EXPECT_TRUE(a->checkForDuplicateName(DynamicString()));
    EXPECT_TRUE(a->checkForDuplicateName(DynamicString("data/a.tga")));
    EXPECT_FALSE(a->checkForDuplicateName(DynamicString("data/b.tga")));
    EXPECT_TRUE(a->checkForDuplicateName(DynamicString("data/c.tga")));
}

TEST_F(ResourceBaseTest, ResetPropertyValueRestoresTheDefaultAndClearsTheSetMark)
{
    TestTextureResource* texture = world.addTexture("data/a.tga");
    texture->setAlwaysReferenced(true);
    texture->resetPropertyValue(DynamicString("AlwaysLoaded"));
    EXPECT_FALSE(texture->isAlwaysLoaded());
    EXPECT_EQ(propertyFlags(*texture, "AlwaysLoaded") & 0x40u, 0u);
    EXPECT_NE(propertyFlags(*texture, "AlwaysLoaded") & 0x2u, 0u);
    texture->resetPropertyValue(DynamicString("NoSuchProperty"));
    EXPECT_TRUE(texture->isAlwaysIncluded());
}

TEST_F(ResourceBaseTest, StreamKeepsSetPropertiesAndTheTimeStamp)
{
    TestTextureResource* written = world.addTexture("data/a.tga");
    written->setAlwaysReferenced(true);
    streambase::ObjectOutputStream out(1, world.manager.getStreamObjectManager(), "");
    written->write(out);
    out.finalize();

    TestTextureResource* read = world.create<TestTextureResource>();
    streambase::ObjectInputStream in(1, world.manager.getStreamObjectManager(), out.getData(), out.getSize());
    EXPECT_TRUE(read->read(in, false));
    EXPECT_FALSE(in.hasError());
    EXPECT_TRUE(read->isAlwaysLoaded());
    EXPECT_EQ(read->getFileTimeStamp(), -1);
    EXPECT_EQ(read->getStorageFlags() & ResourceBase::STORAGE_TIME_STAMP_RECORDED, 0u);
    for (std::int32_t index = 0; index < read->getNumProperties(); ++index)
        EXPECT_EQ(read->getPropertyFlags(index) & ResourceBase::PROPERTY_CHANGED, 0u) << index;

    // A short stream: the stamp reads 0, which counts as recorded, and the error shows.
    streambase::ObjectInputStream shortIn(1, world.manager.getStreamObjectManager(), out.getData(),
                                          out.getSize() - 2);
    TestTextureResource* cut = world.create<TestTextureResource>();
    cut->read(shortIn, false);
    EXPECT_TRUE(shortIn.hasError());
    EXPECT_EQ(cut->getFileTimeStamp(), 0);
}

TEST_F(ResourceBaseTest, ChildrenAreKeptInOrderAndOutliveTheirParent)
{
    ResourcePathNode* folder = world.create<ResourcePathNode>();
    TestTextureResource* a = world.addTexture("data/a.tga");
    TestTextureResource* b = world.addTexture("data/b.tga");
    EXPECT_TRUE(folder->addChild(a));
    EXPECT_TRUE(folder->addChild(b));
    EXPECT_EQ(a->getParent(), folder);
    EXPECT_EQ(world.root->getNumChildren(), 0);
    EXPECT_EQ(folder->getChild(1), b);
    EXPECT_EQ(folder->getChild(2), nullptr);
    EXPECT_EQ(folder->findChildByFileName(DynamicString("data/b.tga")), b);
    EXPECT_EQ(folder->findChildByName(DynamicString("data/x.tga")), nullptr);
    EXPECT_FALSE(world.root->removeChild(a));
    // Neither the resource itself nor an ancestor can become its child.
    ResourcePathNode* inner = world.create<ResourcePathNode>();
    EXPECT_TRUE(folder->addChild(inner));
    EXPECT_FALSE(inner->addChild(folder));
    EXPECT_FALSE(inner->addChild(inner));
    EXPECT_EQ(folder->getParent(), nullptr);
    world.manager.deleteObject(folder);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
}

} // namespace
} // namespace qz::engine::base::resourcebase::test
