#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/typebase/GenericType.h"
#include "qz/engine/base/typebase/TypeInputStream.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/base/typebase/TypeRoot.h"
#include "qz/file/FileManager.h"

#include "../../../file/MemoryFilePackage.h"
#include "TypeManagerTestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace qz::engine::base::test {
namespace {

using qz::string::DynamicString;
using typebase::TypeBase;
using typebase::TypeManager;

class TypeBinaryTest : public ::testing::Test
{
protected:
    TypeBinaryTest()
    {
        fileManager.addPackage(files);
        manager.setFileManager(&fileManager);
        a = staticTypeOf<TestComponentA>();
        valueBase = staticTypeOf<TestValueInstance>();
        crate = manager.inheritNewType(DynamicString("Crate"), valueBase, false);
        crate->addComponentType(a->getUnifiedHandle());
        barrel = manager.inheritNewType(DynamicString("Barrel"), crate, false);
    }
    ~TypeBinaryTest() override { manager.setFileManager(nullptr); }

    template <typename T>
    TypeBase* staticTypeOf()
    {
        return manager.createStaticType(T::getStaticObjectClass(), false);
    }
    TypeBase* named(const char* name) { return manager.findTypeByName(DynamicString(name)); }

    bool load(const std::string& bytes)
    {
        files->files["types.bin"] = bytes;
        return manager.loadTypeBinary(nullptr);
    }
    static std::string finish(streambase::ObjectOutputStream& out)
    {
        out.finalize();
        return std::string(reinterpret_cast<const char*>(out.getData()), out.getSize());
    }
    streambase::IStreamObjectManager* objects() { return types.world.stateManager.getStreamObjectManager(); }

    TypeManagerTestWorld types;
    TypeManager& manager = types.manager;
    qz::file::test::MemoryFilePackage* files = new qz::file::test::MemoryFilePackage;
    qz::file::FileManager fileManager;
    TypeBase* a = nullptr;
    TypeBase* valueBase = nullptr;
    TypeBase* crate = nullptr;
    TypeBase* barrel = nullptr;
};

TEST_F(TypeBinaryTest, TreeRoundTripsThroughTypesBin)
{
    ObjectProperty* hp = crate->createCustomProperty(ObjectProperty::TYPE_INT, DynamicString("Hp"), nullptr, "", "", 0);
    ASSERT_NE(nullptr, hp);
    hp->setInt(crate, 5);
    crate->setInstancePropertyNoNetSyncFlag(DynamicString("Health"), true);
    barrel->removeComponentType(a->getUnifiedHandle());
    const GUID crateGUID = crate->getGUID();
    const GUID barrelGUID = barrel->getGUID();
    ASSERT_TRUE(manager.saveTypeBinary(nullptr));
    ASSERT_EQ(1u, files->files.count("types.bin"));

    manager.deleteType(crate);
    ASSERT_TRUE(manager.loadTypeBinary(nullptr));
    TypeBase* loadedCrate = named("Crate");
    TypeBase* loadedBarrel = named("Barrel");
    ASSERT_NE(nullptr, loadedCrate);
    ASSERT_NE(nullptr, loadedBarrel);
    EXPECT_EQ(crateGUID, loadedCrate->getGUID());
    EXPECT_EQ(barrelGUID, loadedBarrel->getGUID());
    EXPECT_EQ(loadedCrate, loadedBarrel->getParentType());
    EXPECT_EQ(valueBase, loadedCrate->getParentType());
    ASSERT_EQ(1, loadedCrate->getNumComponentTypes());
    EXPECT_EQ(a->getUnifiedHandle(), loadedCrate->getComponentType(0));
    // The removal saved in the child survives.
    EXPECT_EQ(0, loadedBarrel->getNumComponentTypes());
    ObjectProperty* loadedHp = loadedCrate->findPropertyByName(DynamicString("Hp"));
    ASSERT_NE(nullptr, loadedHp);
    EXPECT_EQ(5, loadedHp->getInt(loadedCrate));
    const ObjectProperty* health = loadedCrate->findPropertyByName(DynamicString("Health"));
    EXPECT_NE(0u, loadedCrate->getPropertyFlags(health->getIndex()) & TypeBase::PROPERTY_NO_NET_SYNC_MARK);
    EXPECT_EQ(2, loadedCrate->getScriptDirtyState());
    EXPECT_TRUE(manager.isTypeListSorted());

    // A second load keeps one custom property.
    ASSERT_TRUE(manager.loadTypeBinary(nullptr));
    EXPECT_EQ(1, named("Crate")->getNumCustomProperties());
}

TEST_F(TypeBinaryTest, OtherVersionsAreRefusedAndChangeNothing)
{
    for (const std::uint32_t version : {30u, 32u})
    {
        streambase::ObjectOutputStream out(0, objects());
        out.write32(version);
        out.write32(0);
        out.write8(0);
        types.root->write(out);
        EXPECT_FALSE(load(finish(out)));
        EXPECT_EQ(crate, named("Crate"));
    }
    EXPECT_FALSE(load(std::string("\x1f\x00", 2)));
    EXPECT_EQ(crate, named("Crate"));
    files->files.erase("types.bin");
    EXPECT_FALSE(manager.loadTypeBinary(nullptr));
    EXPECT_EQ("Cannot open types.bin for reading types", manager.getLastError());
}

TEST_F(TypeBinaryTest, EditorDataIsOptional)
{
    // Flag 0: neither signal data nor names; the tree follows at once.
    int written = 0;
    auto connection = manager.typeBinaryWriteSignal.connect([&](streambase::ObjectOutputStream&) { ++written; });
    streambase::ObjectOutputStream bare(0, objects());
    manager.writeTypeBinaryToStream(bare, false);
    EXPECT_EQ(0, written);
    const std::string bareBytes = finish(bare);
    EXPECT_EQ(std::string::npos, bareBytes.find("TyNa"));
    int read = 0;
    auto readConnection = manager.typeBinaryReadSignal.connect([&](streambase::ObjectInputStream&) { ++read; });
    EXPECT_TRUE(load(bareBytes));
    EXPECT_EQ(0, read);
    EXPECT_NE(nullptr, named("Barrel"));

    // Flag 1 without the names chunk also reads.
    streambase::ObjectOutputStream noNames(0, objects());
    noNames.write32(TypeManager::TYPE_BINARY_VERSION);
    noNames.write32(0);
    noNames.write8(1);
    types.root->write(noNames);
    EXPECT_TRUE(load(finish(noNames)));
    EXPECT_EQ(1, read);
    EXPECT_NE(nullptr, named("Barrel"));

    // With editor data the names chunk is there.
    streambase::ObjectOutputStream full(0, objects());
    manager.writeTypeBinaryToStream(full, true);
    EXPECT_EQ(1, written);
    EXPECT_NE(std::string::npos, finish(full).find("TyNa"));
}

TEST_F(TypeBinaryTest, FailedTypeScriptBlocksOnlyTheRealBinary)
{
    manager.recordFailedTypeScript(DynamicString("broken.qzt"));
    EXPECT_TRUE(manager.saveTypeBinary("temp_editor_types.bin"));
    EXPECT_EQ(1u, files->files.count("temp_editor_types.bin"));
    EXPECT_FALSE(manager.saveTypeBinary(nullptr));
    EXPECT_EQ(0u, files->files.count("types.bin"));
    EXPECT_EQ("Type binary was not be saved due to errors found in script broken.qzt", manager.getLastError());
}

TEST_F(TypeBinaryTest, StaticTypesAreMatchedByGUIDAndEditorOnlyChildrenSkipped)
{
    TypeBase* b = staticTypeOf<TestComponentB>();
    TypeBase* bParent = b->getParentType();
    TypeBase* hidden = manager.inheritNewType(DynamicString("Hidden"), crate, false);
    hidden->setFlags(hidden->getFlags() | objectbase::CLASS_FLAG_EDITOR_ONLY);
    // Barrel comes after Hidden in Crate's children.
    crate->removeChild(barrel);
    crate->addChild(barrel);
    ASSERT_TRUE(manager.saveTypeBinary(nullptr));

    // Registration moved the static type elsewhere; the binary puts it back.
    types.root->addChild(b);
    ASSERT_EQ(types.root, b->getParentType());
    ASSERT_TRUE(manager.loadTypeBinary(nullptr));
    EXPECT_EQ(bParent, b->getParentType());
    EXPECT_EQ(nullptr, named("Hidden"));
    ASSERT_NE(nullptr, named("Barrel"));
    EXPECT_EQ(named("Crate"), named("Barrel")->getParentType());
}

/// A child record as a parent's child block holds it.
void writeChildRecord(streambase::ObjectOutputStream& out, std::uint32_t header, const GUID* guid,
                      std::uint32_t classId, TypeBase& body)
{
    out.write32(header);
    out.write32(0); // patched below
    const std::uint32_t start = out.getSize();
    if (guid != nullptr)
        out.writeGUID(*guid);
    else
        out.write32(classId);
    body.write(out);
    const std::uint32_t size = out.getSize() - start;
    std::memcpy(const_cast<std::uint8_t*>(out.getData()) + start - 4, &size, 4);
}

TEST_F(TypeBinaryTest, RefusedChildRecordsAreSkippedBySize)
{
    TypeBase* template_ = manager.inheritNewType(DynamicString("Template"), valueBase, false);
    streambase::ObjectOutputStream out(0, objects());
    out.write32(4);
    // A static child that would adopt the parent's own ancestor.
    const GUID ancestor = valueBase->getGUID();
    writeChildRecord(out, 0x1, &ancestor, 0, *template_);
    // A class id that is not a type class.
    writeChildRecord(out, 0x0, nullptr, TestNamedInstance::getStaticObjectClass()->getClassId(), *template_);
    // An unknown static type.
    const GUID unknown = types.world.generator.generateTypeGUID("Nowhere", 3, false);
    writeChildRecord(out, 0x1, &unknown, 0, *template_);
    // And one that reads.
    writeChildRecord(out, 0x0, nullptr, typebase::GenericType::getStaticObjectClass()->getClassId(), *template_);
    const std::string bytes = finish(out);

    const std::int32_t before = barrel->getNumChildren();
    typebase::TypeInputStream in(0, &manager, objects(), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_TRUE(barrel->readChildren(in));
    EXPECT_EQ(before + 1, barrel->getNumChildren());
    EXPECT_EQ(valueBase, crate->getParentType());
    EXPECT_EQ(0u, in.getBytesLeft());
}

TEST_F(TypeBinaryTest, UnsupportedCustomPropertyKindFailsTheRead)
{
    streambase::ObjectOutputStream out(0, objects());
    out.write32(0);  // flags
    out.write32(0);  // component types
    out.write32(0);  // removed
    out.write32(1);  // custom properties
    out.write32(99); // no such kind
    out.writeString(DynamicString("Odd"));
    out.write8(0);
    out.write8(0);
    out.write32(12345);
    const std::string bytes = finish(out);
    typebase::TypeInputStream in(0, &manager, objects(), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_FALSE(barrel->read(in, false));
}

TEST_F(TypeBinaryTest, StaticTypeChecksums)
{
    TypeBase* dependent = staticTypeOf<TestDependentComponent>();
    ASSERT_NE(nullptr, dependent);
    ASSERT_TRUE(manager.saveStaticTypeChecksums(nullptr));
    std::string& stored = files->files["editor_type_checksums.bin"];
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(0u, stored.size() % 8);
    EXPECT_TRUE(manager.checkStaticTypeChecksums(nullptr, true));

    // A missing class id passes: its value reads as 0.
    const std::string whole = stored;
    stored = whole.substr(8);
    EXPECT_TRUE(manager.checkStaticTypeChecksums(nullptr, true));

    // A class id no static type has fails.
    const std::uint32_t extra[2] = {0x7A7A7A7A, 0};
    stored = whole + std::string(reinterpret_cast<const char*>(extra), 8);
    EXPECT_FALSE(manager.checkStaticTypeChecksums(nullptr, false));

    // A changed value of a type deleted since names it by its class id's characters.
    const std::uint32_t classId = TestDependentComponent::getStaticObjectClass()->getClassId();
    const std::uint32_t changed[2] = {classId, 7};
    stored = whole + std::string(reinterpret_cast<const char*>(changed), 8);
    manager.deleteType(dependent);
    EXPECT_FALSE(manager.checkStaticTypeChecksums(nullptr, true));
    EXPECT_NE(std::string::npos, manager.getLastError().find("Unknown type with class ID tDeC")) << manager.getLastError();
    EXPECT_TRUE(manager.isStaticTypeChanged(classId));

    files->files.erase("editor_type_checksums.bin");
    EXPECT_FALSE(manager.checkStaticTypeChecksums(nullptr, true));
    EXPECT_EQ("Cannot open editor_type_checksums.bin for checking static types", manager.getLastError());
}

} // namespace
} // namespace qz::engine::base::test
