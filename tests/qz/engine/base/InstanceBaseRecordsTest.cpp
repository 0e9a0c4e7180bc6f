#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/DummyInstanceHolder.h"
#include "qz/engine/base/InstanceInputStream.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/typebase/DummyTypeHolder.h"

#include "InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qz::engine::base::test {
namespace {

using namespace instancerecord;
using qz::string::DynamicString;
using Bytes = std::vector<std::uint8_t>;

class InstanceBaseRecordsTest : public ::testing::Test
{
protected:
    InstanceBaseRecordsTest()
    {
        a = scene.staticTypeOf<TestComponentA>();
        b = scene.staticTypeOf<TestComponentB>();
        crate = scene.typeOf<TestNamedInstance>("Crate", {a});
    }

    /// A crate whose type made two A components (the second marked by hand: a type lists
    /// each component type once).
    InstanceBase* makeWithTwoTypeMadeAs()
    {
        InstanceBase* instance = make(crate);
        ComponentBase* second = instances.createNewComponent(instance, a->getUnifiedHandle());
        second->setComponentFlags(second->getComponentFlags() | ComponentBase::COMPONENT_FROM_TYPE);
        return instance;
    }

    InstanceBase* make(typebase::TypeBase* type, InstanceBase* parent = nullptr)
    {
        return instances.createNewInstance(parent != nullptr ? parent : scene.sceneRoot, type->getUnifiedHandle());
    }

    streambase::IStreamObjectManager* objects() { return scene.world.manager.getStreamObjectManager(); }

    template <typename Write>
    Bytes record(std::int32_t mode, Write write, std::int32_t target = 0)
    {
        streambase::ObjectOutputStream out(mode, objects());
        out.setPurpose(target);
        write(out);
        EXPECT_FALSE(out.hasError());
        out.finalize();
        return Bytes(out.getData(), out.getData() + out.getSize());
    }

    InstanceInputStream reader(std::int32_t mode, const Bytes& bytes, std::int32_t version = 0, std::int32_t target = 0)
    {
        InstanceInputStream in(mode, objects(), bytes.data(), static_cast<std::uint32_t>(bytes.size()), &scene.manager,
                               &instances);
        in.setVersion(version);
        in.setPurpose(target);
        return in;
    }

    InstanceManagerTestWorld scene;
    InstanceManager& instances = scene.instances;
    typebase::TypeBase* a = nullptr;
    typebase::TypeBase* b = nullptr;
    typebase::TypeBase* crate = nullptr;
};

TEST_F(InstanceBaseRecordsTest, TypeMadeComponentsKeepTheirOrdinals)
{
    InstanceBase* source = makeWithTwoTypeMadeAs();
    ComponentBase* runTime = instances.createNewComponent(source, b->getUnifiedHandle());
    ASSERT_NE(nullptr, runTime);
    ASSERT_EQ(3, source->getNumComponents());
    // A run-time component of the same type does not count in the type's ordinals.
    ComponentBase* extraA = instances.createNewComponent(source, a->getUnifiedHandle());
    ASSERT_NE(nullptr, extraA);

    for (const std::int32_t target : {0, TARGET_TYPE_LIST})
    {
        if (target == TARGET_TYPE_LIST)
            scene.manager.finalizeTypeList();
        const Bytes bytes = record(MODE_FILE, [&](auto& out) { source->writeComponents(out); }, target);
        // The block by hand: the ordinals as written.
        streambase::ObjectInputStream raw(MODE_FILE, objects(), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(0u, raw.read8());
        ASSERT_EQ(4u, raw.read8());
        std::vector<std::uint8_t> ordinals;
        for (int i = 0; i < 4; ++i)
        {
            raw.skip(target == TARGET_TYPE_LIST ? 2 : 16);
            ordinals.push_back(static_cast<std::uint8_t>(raw.read8()));
            raw.skip(16);
            raw.skip(raw.read32());
        }
        EXPECT_EQ((std::vector<std::uint8_t>{0, 1, 0xFF, 0xFF}), ordinals);

        // Read into another instance of the type: the same two components, a new one for
        // each run-time record.
        InstanceBase* copy = makeWithTwoTypeMadeAs();
        InstanceInputStream in = reader(MODE_FILE, bytes, 0, target);
        in.read8();
        in.read8();
        EXPECT_EQ(copy->getComponent(0), copy->readComponent(in, false));
        EXPECT_EQ(copy->getComponent(1), copy->readComponent(in, false));
        ComponentBase* made = copy->readComponent(in, false);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(b->getUnifiedHandle(), made->getTypeUH());
        EXPECT_EQ(0u, made->getComponentFlags() & ComponentBase::COMPONENT_FROM_TYPE);
        EXPECT_NE(nullptr, copy->readComponent(in, false));
        EXPECT_EQ(4, copy->getNumComponents());
        EXPECT_FALSE(in.hasError());
    }
}

TEST_F(InstanceBaseRecordsTest, WholeRecordRoundTripsWithChildrenAndSkipsMissingTypes)
{
    typebase::TypeBase* gone = scene.manager.inheritNewType(DynamicString("Gone"), a, false);
    InstanceBase* source = make(crate);
    ASSERT_NE(nullptr, instances.createNewComponent(source, gone->getUnifiedHandle()));
    ASSERT_NE(nullptr, instances.createNewComponent(source, b->getUnifiedHandle()));
    InstanceBase* child = make(crate, source);
    InstanceBase* goneChild = make(crate, source);
    const GUID childGUID = child->getGUID();
    const GUID goneChildGUID = goneChild->getGUID();
    const Bytes bytes = record(MODE_FILE, [&](auto& out) { source->write(out); });

    // The source goes, and with it the type of one component.
    instances.deleteInstanceInstantlyWithoutSync(source);
    scene.manager.deleteType(gone);
    InstanceBase* target = make(crate);
    InstanceInputStream in = reader(MODE_FILE, bytes);
    EXPECT_TRUE(target->read(in, false));
    EXPECT_TRUE(in.finishReading());
    // The missing type's record was skipped by its size and the next one read.
    ASSERT_EQ(2, target->getNumComponents());
    EXPECT_EQ(b->getUnifiedHandle(), target->getComponent(1)->getTypeUH());
    ASSERT_EQ(2, target->getNumChildren());
    EXPECT_EQ(childGUID, target->getChild(0)->getGUID());
    EXPECT_EQ(goneChildGUID, target->getChild(1)->getGUID());
    EXPECT_EQ(1, target->getChild(0)->getNumComponents());

    // Read again, the children are found by GUID and updated, not made anew.
    InstanceInputStream again = reader(MODE_FILE, bytes);
    InstanceBase* other = make(crate);
    EXPECT_TRUE(other->read(again, false));
    EXPECT_EQ(0, other->getNumChildren());
    EXPECT_EQ(2, target->getNumChildren());
    // Unless the context forces new objects.
    InstanceInputStream fresh = reader(MODE_FILE, bytes);
    fresh.setForceNewObjects(true);
    EXPECT_TRUE(other->read(fresh, false));
    EXPECT_EQ(2, other->getNumChildren());
}

TEST_F(InstanceBaseRecordsTest, RemovedTypeOfTheTypeSkipsItsRecord)
{
    typebase::TypeBase* pair = scene.typeOf<TestNamedInstance>("Pair", {a, b});
    InstanceBase* source = make(pair);
    const Bytes bytes = record(MODE_FILE, [&](auto& out) { source->write(out); });
    pair->removeComponentType(b->getUnifiedHandle());
    InstanceBase* target = make(pair);
    ASSERT_EQ(1, target->getNumComponents());
    InstanceInputStream in = reader(MODE_FILE, bytes);
    EXPECT_TRUE(target->read(in, false));
    EXPECT_EQ(1, target->getNumComponents());
    EXPECT_NE(std::string::npos, InstanceBase::getLastRecordWarning().find("has been removed"));
}

/// The instance record of a component-less object in an older layout.
void writeEmptyRecord(streambase::ObjectOutputStream& out, std::int32_t version)
{
    if (version >= 6)
        out.write32(0);
    out.write32(0); // components
    out.write32(0); // properties
    out.write32(0); // children
}

TEST_F(InstanceBaseRecordsTest, OlderVersionsReadTheirLayouts)
{
    for (const std::int32_t version : {5, 7, 10})
    {
        SCOPED_TRACE(version);
        const Bytes bytes = record(MODE_FILE, [&](auto& out) {
            if (version >= 6)
            {
                out.write32(1);
                out.writeUH(a->getUnifiedHandle());
                if (version <= 8)
                    out.write32(0xDEADBEEF);
            }
            out.write32(1);
            out.writeUH(b->getUnifiedHandle());
            out.write32(0xFFFFFFFF);
            if (version >= 8)
                out.writeGUID(scene.world.generator.generate(91, 7));
            streambase::ObjectOutputStream inner(MODE_FILE, nullptr);
            writeEmptyRecord(inner, version);
            out.write32(inner.getSize());
            writeEmptyRecord(out, version);
            // The instance's own properties and children.
            out.write32(0);
            out.write32(0);
        });
        InstanceBase* target = make(crate);
        InstanceInputStream in = reader(MODE_FILE, bytes, version);
        EXPECT_TRUE(target->read(in, false));
        EXPECT_EQ(0u, in.getBytesLeft());
        // From version 6 the removed type deletes the A the type made.
        const std::int32_t expected = version >= 6 ? 1 : 2;
        ASSERT_EQ(expected, target->getNumComponents());
        EXPECT_EQ(b->getUnifiedHandle(), target->getComponent(expected - 1)->getTypeUH());
    }
}

TEST_F(InstanceBaseRecordsTest, UnsizedRecordThatMustBeSkippedFailsTheRead)
{
    // A run-time copy of version 10 has no record sizes: a missing type cannot be passed.
    const Bytes bytes = record(MODE_RUNTIME, [&](auto& out) {
        out.write32(0);
        out.write32(1);
        out.writeGUID(scene.world.generator.generateTypeGUID("NoSuchType", 4, false));
        out.write32(0xFFFFFFFF);
        writeEmptyRecord(out, 10);
        out.write32(0);
        out.write32(0);
    });
    InstanceBase* target = make(crate);
    InstanceInputStream in = reader(MODE_RUNTIME, bytes, 10);
    EXPECT_FALSE(target->read(in, false));
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(1, target->getNumComponents());
}

TEST_F(InstanceBaseRecordsTest, CutComponentBlockFailsAndKeepsWhatWasRead)
{
    InstanceBase* source = make(crate);
    instances.createNewComponent(source, b->getUnifiedHandle());
    instances.createNewComponent(source, b->getUnifiedHandle());
    Bytes bytes = record(MODE_FILE, [&](auto& out) { source->writeComponents(out); });
    // Cut inside the last component record.
    bytes.resize(bytes.size() - 8);
    InstanceBase* target = make(crate);
    InstanceInputStream in = reader(MODE_FILE, bytes);
    EXPECT_FALSE(target->read(in, false));
    EXPECT_EQ(2, target->getNumComponents());
}

TEST_F(InstanceBaseRecordsTest, CountsBeyondTheFormatAreRefused)
{
    InstanceBase* source = make(crate);
    const std::int32_t room = 255 - source->getNumComponents();
    for (std::int32_t i = 0; i < room; ++i)
        instances.createNewComponent(source, b->getUnifiedHandle());
    streambase::ObjectOutputStream fits(MODE_FILE, objects());
    source->writeComponents(fits);
    EXPECT_FALSE(fits.hasError());

    instances.createNewComponent(source, b->getUnifiedHandle());
    streambase::ObjectOutputStream out(MODE_FILE, objects());
    source->writeComponents(out);
    EXPECT_TRUE(out.hasError());
    // Removed-type count 0, component count 0: nothing that a reader would misparse.
    EXPECT_EQ(2u, out.getSize());

    InstanceBase* parent = make(crate);
    for (std::uint32_t i = 0; i <= MAX_CHILDREN; ++i)
        instances.createNewInstance(parent, scene.staticTypeOf<TestNamedInstance>()->getUnifiedHandle());
    streambase::ObjectOutputStream children(MODE_FILE, objects());
    parent->writeChildren(children);
    EXPECT_TRUE(children.hasError());
    EXPECT_EQ(4u, children.getSize());
}

TEST_F(InstanceBaseRecordsTest, DifferenceSaveWritesOnlyWhatChanged)
{
    InstanceBase* source = make(crate);
    InstanceBase* loaded = make(crate, source);
    InstanceBase* elsewhere = make(crate);
    scene.world.diffList.startRecording();
    InstanceBase* runTime = make(crate, source);
    ASSERT_NE(0u, runTime->getStateFlags() & InstanceBase::STATE_RUNTIME_CREATED);
    ComponentBase* added = instances.createNewComponent(source, b->getUnifiedHandle());
    ASSERT_NE(0u, added->getStateFlags() & InstanceBase::STATE_RUNTIME_CREATED);
    source->addChild(elsewhere);
    ASSERT_NE(0u, elsewhere->getStateFlags() & InstanceBase::STATE_RUNTIME_ATTACHED);
    // Excluded objects are never written.
    InstanceBase* hidden = make(crate, source);
    hidden->setFlags(hidden->getFlags() | objectbase::CLASS_FLAG_NO_SAVE);
    const Bytes bytes = record(MODE_DIFFERENCE, [&](auto& out) { source->write(out); });
    scene.world.diffList.stopRecording();

    streambase::ObjectInputStream raw(MODE_DIFFERENCE, objects(), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ASSERT_EQ(1u, raw.read8());
    GUID guid;
    raw.readGUID(guid);
    EXPECT_EQ(elsewhere->getGUID(), guid);
    EXPECT_EQ(0u, raw.read8()); // removed types
    EXPECT_EQ(1u, raw.read8()); // only the run-time component
    (void)loaded;

    // Read into another instance: the re-attached child moves, the run-time ones are made.
    InstanceBase* target = make(crate);
    InstanceInputStream in = reader(MODE_DIFFERENCE, bytes);
    EXPECT_TRUE(target->read(in, false));
    EXPECT_EQ(target, elsewhere->getParent());
    EXPECT_EQ(2, target->getNumComponents());
    // elsewhere, and the run-time child found by its GUID stays where it is.
    EXPECT_EQ(1, target->getNumChildren());
}

TEST_F(InstanceBaseRecordsTest, DummyInstanceHolderRoundTrips)
{
    scene.world.addFactory<DummyInstanceHolder>();
    typebase::TypeBase* holderType = scene.staticTypeOf<DummyInstanceHolder>();
    EXPECT_EQ(holderType, scene.staticTypeOf<DummyInstanceHolder>());
    EXPECT_EQ(DynamicString("DummyInstanceHolder"), holderType->getName());

    auto* fromFactory = scene.world.make<DummyInstanceHolder>();
    ASSERT_NE(nullptr, fromFactory);
    EXPECT_EQ(handle::UH_NONE, fromFactory->getOriginalType());
    EXPECT_EQ(0, fromFactory->getNumComponents());

    typebase::TypeBase* lost = scene.typeOf<TestNamedInstance>("Lost");
    const GUID lostGUID = lost->getGUID();
    InstanceBase* holderInstance = make(holderType);
    auto* holder = dynamic_cast<DummyInstanceHolder*>(holderInstance);
    ASSERT_NE(nullptr, holder);
    ObjectProperty* original = holder->findPropertyByName(DynamicString("OriginalType"));
    ASSERT_NE(nullptr, original);
    holder->setOriginalType(lost->getUnifiedHandle());
    holder->setPropertyFlags(original->getIndex(),
                             holder->getPropertyFlags(original->getIndex()) | InstanceBase::PROPERTY_NOT_INHERITED);
    InstanceBase* child = make(crate, holder);
    instances.createNewComponent(holder, b->getUnifiedHandle());
    const GUID holderGUID = holder->getGUID();
    const GUID childGUID = child->getGUID();
    const Bytes bytes = record(MODE_FILE, [&](auto& out) { scene.sceneRoot->writeChildren(out); });

    instances.deleteInstanceInstantlyWithoutSync(holder);
    scene.manager.deleteType(lost);
    InstanceInputStream in = reader(MODE_FILE, bytes);
    EXPECT_TRUE(scene.sceneRoot->readChildren(in));
    EXPECT_TRUE(in.finishReading());
    auto* back = dynamic_cast<DummyInstanceHolder*>(instances.findInstanceByGUID(holderGUID));
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(1, back->getNumChildren());
    EXPECT_EQ(childGUID, back->getChild(0)->getGUID());
    ASSERT_EQ(1, back->getNumComponents());
    EXPECT_EQ(b->getUnifiedHandle(), back->getComponent(0)->getTypeUH());
    // The lost type's GUID now names the type manager's dummy type for it.
    typebase::DummyTypeHolder* standIn = scene.manager.getDummyTypeByUH(back->getOriginalType());
    ASSERT_NE(nullptr, standIn);
    EXPECT_EQ(lostGUID, standIn->getGUID());
}

} // namespace
} // namespace qz::engine::base::test
