#include "ResourceTestWorld.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/resourcebase/ResourceNameChunk.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/script/BuildTypeSets.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace qz::engine::base::resourcebase::test {
namespace {

using qz::string::DynamicString;

/// A finalised mode-1 stream holding the words and then the extra bytes.
std::string image(ResourceTestWorld& world, std::initializer_list<std::uint32_t> words, const std::string& extra = "")
{
    streambase::ObjectOutputStream out(1, world.manager.getStreamObjectManager(), "resources.bin");
    for (std::uint32_t word : words)
        out.write32(word);
    out.writeBytes(extra.data(), static_cast<std::uint32_t>(extra.size()));
    out.finalize();
    return std::string(reinterpret_cast<const char*>(out.getData()), out.getSize());
}

class ResourceBinaryTest : public ::testing::Test
{
protected:
    /// Saves world's resources and loads the file into reader; the load's result.
    bool saveAndLoad()
    {
        EXPECT_TRUE(world.resourceManager.saveResourceBinary());
        reader.files->files = world.files->files;
        return reader.resourceManager.loadResourceBinary();
    }

    ResourceTestWorld world;
    ResourceTestWorld reader;
};

TEST_F(ResourceBinaryTest, SavedResourcesComeBackUnderTheRootWithTheirSetProperties)
{
    ResourcePathNode* folder = world.create<ResourcePathNode>();
    folder->setFileName(DynamicString("data/folder"));
    world.root->addChild(folder);
    TestTextureResource* moved = world.addTexture("data/moved.tga");
    folder->addChild(moved);
    moved->setAlwaysReferenced(true);
    TestTextureResource* renamed = world.addTexture("data/renamed.tga");
    renamed->findPropertyByName(DynamicString("Name"))->setDynamicString(renamed, DynamicString("data/new_name"));

    ASSERT_TRUE(saveAndLoad());
    EXPECT_EQ(reader.root->getNumChildren(), 2);
    auto* movedBack = dynamic_cast<TestTextureResource*>(
        reader.resourceManager.findResourceByFileName(DynamicString("data/moved.tga")));
    ASSERT_NE(movedBack, nullptr);
    EXPECT_EQ(movedBack->getParent(), reader.root);
    EXPECT_TRUE(movedBack->isAlwaysLoaded());
    ResourceBase* renamedBack = reader.resourceManager.findResourceByFileName(DynamicString("data/renamed.tga"));
    ASSERT_NE(renamedBack, nullptr);
    EXPECT_STREQ(renamedBack->getName().getChars(), "data/new_name");
    EXPECT_EQ(reader.resourceManager.findResourceByName(DynamicString("data/new_name")), renamedBack);
    for (std::int32_t index = 0; index < movedBack->getNumProperties(); ++index)
        EXPECT_EQ(movedBack->getPropertyFlags(index) & ResourceBase::PROPERTY_CHANGED, 0u);
}

TEST_F(ResourceBinaryTest, DefaultResourceRecordReadsIntoTheExistingDefault)
{
    for (ResourceTestWorld* w : {&world, &reader})
    {
        ResourceBase* fallback =
            w->resourceManager.createNewResource(w->textureClassId(), DynamicString("data/null/null.tga"), true);
        w->resourceManager.setDefaultResource(w->textureClassId(), fallback);
    }
    world.resourceManager.getDefaultResource(world.textureClassId())->setAlwaysReferenced(true);
    ASSERT_TRUE(saveAndLoad());
    ResourceBase* fallback = reader.resourceManager.getDefaultResource(reader.textureClassId());
    EXPECT_TRUE(fallback->isAlwaysLoaded());
    EXPECT_EQ(reader.root->getNumChildren(), 1);
}

TEST_F(ResourceBinaryTest, OnlyVersion31LoadsAndTheChecksumIsNotCompared)
{
    struct Case
    {
        std::uint32_t version;
        std::uint32_t checksum;
        bool loads;
    };
    const Case cases[] = {{30, 0, false}, {32, 0, false}, {31, 0, true}, {31, 0xdeadbeef, true}};
    for (const Case& c : cases)
    {
        ResourceTestWorld fresh;
        const std::uint32_t objects = fresh.countObjects();
        fresh.files->files["resources.bin"] = image(fresh, {c.version, c.checksum, 0});
        EXPECT_EQ(fresh.resourceManager.loadResourceBinary(), c.loads) << c.version;
        EXPECT_EQ(fresh.countObjects(), objects);
    }
    EXPECT_FALSE(reader.resourceManager.loadResourceBinary()); // no file
    reader.files->files["resources.bin"] = "";
    EXPECT_FALSE(reader.resourceManager.loadResourceBinary());
}

TEST_F(ResourceBinaryTest, ChecksumMismatchLoadsTheSameResources)
{
    world.addTexture("data/a.tga");
    world.resourceManager.computeDefaultResourcesChecksum();
    ASSERT_TRUE(world.resourceManager.saveResourceBinary());
    const std::string bytes = world.files->files["resources.bin"];
    reader.files->files["resources.bin"] = bytes;
    ASSERT_TRUE(reader.resourceManager.loadResourceBinary());
    EXPECT_NE(reader.resourceManager.findResourceByFileName(DynamicString("data/a.tga")), nullptr);
}

TEST_F(ResourceBinaryTest, UncreatableRecordStopsTheLoadAfterTheRecordsBeforeIt)
{
    world.addTexture("data/a.tga");
    world.addTexture("data/b.tga");
    ASSERT_TRUE(world.resourceManager.saveResourceBinary());
    std::string bytes = world.files->files["resources.bin"];
    // Make the second record a class that is no resource class.
    const std::uint32_t textureId = world.textureClassId();
    const std::size_t second = bytes.rfind(std::string(reinterpret_cast<const char*>(&textureId), 4));
    ASSERT_NE(second, std::string::npos);
    const std::uint32_t dummyId = DummyResourceHolder::getStaticObjectClass()->getClassId();
    bytes.replace(second, 4, std::string(reinterpret_cast<const char*>(&dummyId), 4));
    reader.files->files["resources.bin"] = bytes;
    EXPECT_FALSE(reader.resourceManager.loadResourceBinary());
    EXPECT_NE(reader.resourceManager.findResourceByFileName(DynamicString("data/a.tga")), nullptr);
    EXPECT_EQ(reader.resourceManager.findResourceByFileName(DynamicString("data/b.tga")), nullptr);
    EXPECT_EQ(reader.root->getNumChildren(), 1);
}

TEST_F(ResourceBinaryTest, TruncatedOrOvercountedFilesDoNotCountAsLoaded)
{
    world.addTexture("data/a.tga");
    ASSERT_TRUE(world.resourceManager.saveResourceBinary());
    const std::string bytes = world.files->files["resources.bin"];
    reader.files->files["resources.bin"] = bytes.substr(0, bytes.size() - 2);
    EXPECT_FALSE(reader.resourceManager.loadResourceBinary());

    ResourceTestWorld fresh;
    const std::uint32_t objects = fresh.countObjects();
    fresh.files->files["resources.bin"] = image(fresh, {31, 0, 0x10000000u, 1, 2, 3});
    EXPECT_FALSE(fresh.resourceManager.loadResourceBinary());
    EXPECT_EQ(fresh.countObjects(), objects);
}

TEST_F(ResourceBinaryTest, ScriptErrorsKeepTheFileAsItWas)
{
    world.files->files["resources.bin"] = "old";
    TestTextureResource* texture = world.addTexture("data/a.tga");
    texture->setStorageFlags(ResourceBase::STORAGE_SCRIPT_ERRORS);
    EXPECT_FALSE(world.resourceManager.saveResourceBinary());
    EXPECT_EQ(world.files->files["resources.bin"], "old");
    world.resourceManager.saveAllResources();
    EXPECT_EQ(world.files->files["resources.bin"], "old");
}

TEST_F(ResourceBinaryTest, NamesChunksAreSteppedOverByVersion)
{
    struct Case
    {
        std::initializer_list<std::uint32_t> words;
        std::uint32_t consumed;
        bool error;
    };
    const std::uint32_t id = ResourceNameChunk::CHUNK_ID;
    const Case cases[] = {
        {{id, 1, 0xAAAAAAAA}, 8, false},     // legacy: the count only
        {{id, 2, 5, 0xAAAAAAAA}, 12, false}, // version 2: no size
        {{id, 3, 2, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAAAAAAAA}, 56, false},
        {{id, 3, 2, 400}, 16, true},
        {{0x12345678, 3}, 0, false},
    };
    for (const Case& c : cases)
    {
        streambase::ObjectOutputStream out(1, nullptr, "");
        for (std::uint32_t word : c.words)
            out.write32(word);
        out.finalize();
        streambase::ObjectInputStream in(1, nullptr, out.getData(), out.getSize());
        const std::uint32_t start = in.getPosition();
        skipLastKnownResourceNames(in);
        EXPECT_EQ(in.hasError(), c.error);
        if (!c.error)
            EXPECT_EQ(in.getPosition() - start, c.consumed);
        else
            EXPECT_EQ(in.getBytesLeft(), 0u);
    }
}

TEST(ResourceNameChunkTest, HeaderWritesIdVersionCountAndSize)
{
    ResourceNameChunk chunk;
    chunk.setEntryCount(4);
    qz::stream::OutputStream<qz::lang::LittleEndian> out;
    chunk.writeHeader(out, 40);
    ASSERT_EQ(out.getSize(), chunk.getHeaderSize());
    streambase::ObjectInputStream in(1, nullptr, out.getData(), out.getSize());
    ResourceNameChunk read;
    ASSERT_TRUE(read.readHeader(in));
    EXPECT_EQ(read.getVersionRead(), 3u);
    EXPECT_EQ(read.getEntryCount(), 4u);
    EXPECT_EQ(read.getPayloadSize(), 40u);
}

} // namespace
} // namespace qz::engine::base::resourcebase::test
