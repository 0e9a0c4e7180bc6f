#include "ResourceTestWorld.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/resourcebase/ResourceIterator.h"
#include "qz/script/BuildTypeSets.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::engine::base::resourcebase::test {
namespace {

using qz::string::DynamicString;

class ResourceManagerTest : public ::testing::Test
{
protected:
    GUID nameGUID(const char* fileName) const { return GUID::fromName(fileName, 1); }

    ResourceTestWorld world;
};

TEST_F(ResourceManagerTest, ExtensionsAreCaseSensitiveAndTheFirstRegistrationWins)
{
    ResourceManager& rm = world.resourceManager;
    rm.addResourceExtension("tga", world.modelClassId());
    struct Case
    {
        const char* fileName;
        std::uint32_t classId;
    };
    const Case cases[] = {{"x.tga", world.textureClassId()},  {"x.TGA", ResourceManager::BASE_CLASS_ID},
                          {"data/dir.old/file", ResourceManager::BASE_CLASS_ID},
                          {"noextension", ResourceManager::BASE_CLASS_ID},
                          {"a.b.q3d", world.modelClassId()},  {"x.tg", ResourceManager::BASE_CLASS_ID}};
    for (const Case& c : cases)
        EXPECT_EQ(rm.getResourceClassByFilename(c.fileName), c.classId) << c.fileName;
    EXPECT_EQ(rm.manuallyAddFile(DynamicString("data/dir.old/file")), nullptr);
    EXPECT_EQ(rm.manuallyAddFile(DynamicString("data/x.TGA")), nullptr);

    qz::container::Vector<const char*> extensions;
    rm.getResourceExtensions(world.textureClassId(), extensions);
    ASSERT_EQ(extensions.size(), 2u);
    EXPECT_STREQ(extensions[0], "tga");
    EXPECT_STREQ(extensions[1], "png");
}

TEST_F(ResourceManagerTest, NewFileResourceIsNamedIndexedAttachedAndUnchanged)
{
    int changes = 0;
    auto connection = world.resourceManager.getResourcesChangedSignal().connect([&] { ++changes; });
    TestTextureResource* texture = world.addTexture("data/a.tga");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_STREQ(texture->getName().getChars(), "data/a.tga");
    EXPECT_STREQ(texture->getFileName().getChars(), "data/a.tga");
    EXPECT_EQ(texture->getGUID(), nameGUID("data/a.tga"));
    EXPECT_EQ(texture->getGUID().getByte(13), 0x44);
    EXPECT_EQ(texture->getParent(), world.root);
    EXPECT_EQ(world.resourceManager.findResourceByFileName(DynamicString("data/a.tga")), texture);
    EXPECT_EQ(world.resourceManager.findResourceByName(DynamicString("data/a.tga")), texture);
    EXPECT_EQ(world.resourceManager.findResourceByGUID(texture->getGUID()), texture);
    EXPECT_EQ(world.resourceManager.findResourceUHByName(DynamicString("data/a.tga")), texture->getUnifiedHandle());
    EXPECT_EQ(world.resourceManager.findResourceUH(DynamicString("nope")), handle::UH_NONE);
    for (std::int32_t index = 0; index < texture->getNumProperties(); ++index)
        EXPECT_EQ(texture->getPropertyFlags(index) & ResourceBase::PROPERTY_CHANGED, 0u);
    // The name counts as set (it is saved) but not as changed.
    const std::int32_t nameIndex = texture->findPropertyByName(DynamicString("Name"))->getIndex();
    EXPECT_NE(texture->getPropertyFlags(nameIndex) & ResourceBase::PROPERTY_NOT_INHERITED, 0u);
    EXPECT_TRUE(ResourceManager::isResource(texture->getUnifiedHandle()));
    EXPECT_FALSE(ResourceManager::isResource(handle::UH_NONE));
}

TEST_F(ResourceManagerTest, DefaultResourceAnswersForItsFileAndForMissingResources)
{
    ResourceManager& rm = world.resourceManager;
    ResourceBase* fallback = rm.createNewResource(world.textureClassId(), DynamicString("data/null/null.tga"), true);
    rm.setDefaultResource(world.textureClassId(), fallback);
    rm.setDefaultResource(world.textureClassId(), world.addTexture("data/other.tga"));
    EXPECT_EQ(rm.getDefaultResource(world.textureClassId()), fallback);
    EXPECT_EQ(fallback->getResourceFlags() & ResourceBase::RESOURCE_UNLOAD_WHEN_UNREFERENCED, 0u);

    int changes = 0;
    auto connection = rm.getResourcesChangedSignal().connect([&] { ++changes; });
    const std::uint32_t objects = world.countObjects();
    EXPECT_EQ(rm.createNewResource(world.textureClassId(), DynamicString("data/null/null.tga"), true), fallback);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(world.countObjects(), objects);

    ResourceBase* model = world.resourceManager.manuallyAddFile(DynamicString("data/m.q3d"));
    EXPECT_EQ(rm.getResourceOrDefault(handle::UH_NONE, world.textureClassId()), fallback);
    ResourcePathNode* folder = world.create<ResourcePathNode>();
    folder->setName(DynamicString("data/folder"));
    EXPECT_EQ(rm.getResourceOrDefault(folder->getUnifiedHandle(), world.textureClassId()), fallback);
    // A model is a texture here (its test class derives from the texture's).
    EXPECT_EQ(rm.getResourceOrDefault(model->getUnifiedHandle(), world.textureClassId()), model);
    EXPECT_EQ(rm.getResourceOrDefault<TestModelResource>(model->getUnifiedHandle()), model);
    EXPECT_EQ(rm.getResourceOrDefault(model->getUnifiedHandle(), world.modelClassId() + 1), nullptr);
    EXPECT_EQ(rm.getResourceByNameOrDefault<TestTextureResource>(DynamicString("data/other.tga")),
              rm.findResourceByName(DynamicString("data/other.tga")));
    EXPECT_EQ(rm.getResourceByNameOrDefault<TestTextureResource>(DynamicString("data/folder")), fallback);
    EXPECT_EQ(rm.getResourceByNameOrDefault<TestTextureResource>(DynamicString()), fallback);
}

TEST_F(ResourceManagerTest, ChecksumFollowsTheDefaultResourcesSavedProperties)
{
    ResourceManager& rm = world.resourceManager;
    ResourceBase* fallback = rm.createNewResource(world.textureClassId(), DynamicString("data/null/null.tga"), true);
    rm.setDefaultResource(world.textureClassId(), fallback);
    rm.computeDefaultResourcesChecksum();
    const std::uint32_t before = rm.getDefaultResourcesChecksum();
    rm.computeDefaultResourcesChecksum();
    EXPECT_EQ(rm.getDefaultResourcesChecksum(), before);
    fallback->setAlwaysReferenced(true);
    rm.computeDefaultResourcesChecksum();
    EXPECT_NE(rm.getDefaultResourcesChecksum(), before);
}

TEST_F(ResourceManagerTest, PlaceholdersStandInForMissingResourcesUntilTheyAreMade)
{
    ResourceManager& rm = world.resourceManager;
    const GUID guid = nameGUID("data/x.tga");
    rm.setLastKnownNameForGUID(guid, DynamicString("data/x.tga"));
    rm.setLastKnownFilenameForGUID(guid, DynamicString("data/old/x.tga"));
    auto* dummy = dynamic_cast<DummyResourceHolder*>(world.manager.resolveDummyObject(guid));
    ASSERT_NE(dummy, nullptr);
    EXPECT_STREQ(dummy->getName().getChars(), "data/x.tga");
    EXPECT_STREQ(dummy->getRecordedText().getChars(), "data/old/x.tga");
    EXPECT_EQ(world.manager.resolveDummyObject(guid), dummy);
    EXPECT_EQ(rm.getDummyResourceByUH(dummy->getUnifiedHandle()), dummy);
    EXPECT_EQ(rm.getResourceByUH(dummy->getUnifiedHandle()), nullptr);

    const handle::UH dummyHandle = dummy->getUnifiedHandle();
    TestTextureResource* texture = world.addTexture("data/x.tga");
    EXPECT_EQ(world.manager.getObjectByUH(dummyHandle), nullptr);
    EXPECT_EQ(texture->getGUID(), guid);
    EXPECT_EQ(texture->getParent(), world.root);

    // An instance GUID (byte 13 0x33) is no resource's.
    EXPECT_EQ(world.manager.resolveDummyObject(GUID(1, 2, 3, 0x00003300)), nullptr);

    ASSERT_NE(world.manager.resolveDummyObject(nameGUID("data/y.tga")), nullptr);
    rm.deleteDummyResources();
    EXPECT_EQ(world.manager.getObjectByGUID(nameGUID("data/y.tga")), nullptr);
    EXPECT_STREQ(rm.getLastKnownName(nameGUID("data/y.tga")).getChars(), "");
}

TEST_F(ResourceManagerTest, SecondResourceOfOneFileStaysOutOfTheIndexAndTheTree)
{
    TestTextureResource* first = world.addTexture("data/a.tga");
    int changes = 0;
    auto connection = world.resourceManager.getResourcesChangedSignal().connect([&] { ++changes; });
    TestTextureResource* second = world.addTexture("data/a.tga");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_NE(second->getGUID(), first->getGUID());
    EXPECT_EQ(world.resourceManager.findResourceByFileName(DynamicString("data/a.tga")), first);

    // Deleting the stray leaves the tree's resource named.
    world.resourceManager.deleteResource(second);
    EXPECT_EQ(world.resourceManager.findResourceByFileName(DynamicString("data/a.tga")), first);
    world.resourceManager.deleteResource(first);
    EXPECT_EQ(world.resourceManager.findResourceByFileName(DynamicString("data/a.tga")), nullptr);
}

TEST_F(ResourceManagerTest, ClassIdsThatAreNoResourceClassesMakeNothing)
{
    const std::uint32_t objects = world.countObjects();
    EXPECT_EQ(world.resourceManager.createNewResource(DummyResourceHolder::getStaticObjectClass()->getClassId(),
                                                      DynamicString("data/a.tga"), true),
              nullptr);
    EXPECT_EQ(world.resourceManager.createNewResource(0x12345678u, DynamicString("data/a.tga"), true), nullptr);
    EXPECT_EQ(world.countObjects(), objects);
}

TEST_F(ResourceManagerTest, RenamesStayInsideTheDataFolder)
{
    world.files->files["data/exists.tga"] = "x";
    struct Case
    {
        const char* oldName;
        const char* newName;
        std::int32_t result;
    };
    const std::string longName = "data/" + std::string(200, 'a');
    const Case cases[] = {
        {"data/a.tga", "data/B.tga", 5},
        {"data/a.tga", "data/A.tga", 5},
        {"data/A.tga", "data/a.tga", -1},
        {"x", "textures/a.tga", 0},
        {"x", "data/new.tga", -1},
        {"x", "data/exists.tga", -2},
        {"x", longName.c_str(), 0},
        {"x", "data/../../x.tga", 5},
        {"x", "data/./x.tga", 5},
        {"x", "data//x.tga", 5},
        {"x", "/data/x.tga", 0},
        {"x", "data/", 5},
        {"x", "data/a-b.tga", 6},
        {"x", "data/a@b[1].tga", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.resourceManager.validateResourceRename(c.oldName, c.newName), c.result) << c.newName;
    const std::string justFits = "data/" + std::string(199, 'a');
    EXPECT_EQ(world.resourceManager.validateResourceRename("x", justFits.c_str()), -1);

    std::int32_t index = -1;
    EXPECT_TRUE(isValidResourceFileName("data/a@b[1].tga", index));
    EXPECT_FALSE(isValidResourceFileName("data/a[1].tga", index));
    EXPECT_EQ(index, 6);
    EXPECT_TRUE(isValidName(DynamicString("Data/A-b_c.d@e[1]")));
    EXPECT_FALSE(isValidName(DynamicString("a b")));
}

TEST_F(ResourceManagerTest, IteratorsAlwaysLoadedResourcesAndSaveChecks)
{
    ResourceManager& rm = world.resourceManager;
    qz::lang::SharedPointer<ResourceIterator> none = rm.getResourcesOfClass(world.modelClassId());
    EXPECT_EQ(none->next(), nullptr);
    EXPECT_EQ(none->next(), nullptr);

    TestTextureResource* always = world.addTexture("data/a.tga");
    TestTextureResource* plain = world.addTexture("data/b.tga");
    always->setAlwaysLoaded(qz::script::getAllBuildTypes());
    rm.loadAlwaysLoadedResources();
    EXPECT_EQ(always->getLoadState(), ResourceBase::LOAD_STATE_LOADED);
    EXPECT_EQ(plain->getLoadState(), ResourceBase::LOAD_STATE_NOT_LOADED);

    qz::container::Vector<ResourceBase*> found;
    EXPECT_TRUE(rm.findResourcesEndingWith(DynamicString("b.tga"), found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], plain);

    EXPECT_TRUE(rm.saveResources(false, qz::container::Vector<GUID>()));
    EXPECT_TRUE(world.files->files.empty());

    rm.addResourceClassId(7);
    rm.addCookedResourceClass(7);
    EXPECT_TRUE(rm.isCookedResourceClass(7));
    EXPECT_FALSE(rm.isCookedResourceClass(8));
}

} // namespace
} // namespace qz::engine::base::resourcebase::test
