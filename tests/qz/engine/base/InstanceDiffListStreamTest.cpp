#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceDiffList.h"
#include "qz/engine/base/InstanceInputStream.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include "InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace qz::engine::base::test {
namespace {

using namespace instancerecord;
using qz::string::DynamicString;
using Bytes = std::vector<std::uint8_t>;

/// A scene whose level is built from static types only, so that a second scene reads the
/// same level with the same GUIDs.
struct Level
{
    Level()
    {
        value = scene.staticTypeOf<TestValueInstance>();
        a = scene.staticTypeOf<TestComponentA>();
        b = scene.staticTypeOf<TestComponentB>();
        value->addComponentType(a->getUnifiedHandle());
    }

    InstanceBase* make(InstanceBase* parent = nullptr)
    {
        return scene.instances.createNewInstance(parent != nullptr ? parent : scene.sceneRoot, value->getUnifiedHandle());
    }
    InstanceBase* find(const GUID& guid) { return scene.instances.findInstanceByGUID(guid); }
    streambase::IStreamObjectManager* objects() { return scene.world.manager.getStreamObjectManager(); }

    template <typename Write>
    Bytes bytes(std::int32_t mode, Write write)
    {
        streambase::ObjectOutputStream out(mode, objects());
        write(out);
        out.write32(0); // what follows in a scene section
        EXPECT_FALSE(out.hasError());
        out.finalize();
        return Bytes(out.getData(), out.getData() + out.getSize());
    }
    InstanceInputStream reader(std::int32_t mode, const Bytes& data)
    {
        return InstanceInputStream(mode, objects(), data.data(), static_cast<std::uint32_t>(data.size()), &scene.manager,
                                   &scene.instances);
    }
    /// Reads a level written by another scene under this one's root.
    void readLevel(const Bytes& data)
    {
        InstanceInputStream in = reader(MODE_FILE, data);
        ASSERT_TRUE(scene.sceneRoot->readChildren(in));
        ASSERT_TRUE(in.finishReading());
    }
    /// What reading the level does to its objects: no property counts as changed.
    static void settle(InstanceBase* object)
    {
        for (std::int32_t i = 0; i < object->getNumProperties(); ++i)
            object->setPropertyFlags(i, object->getPropertyFlags(i) & ~InstanceBase::PROPERTY_CHANGED);
        for (std::int32_t i = 0; i < object->getNumComponents(); ++i)
            settle(object->getComponent(i));
        for (std::int32_t i = 0; i < object->getNumChildren(); ++i)
            settle(object->getChild(i));
    }
    /// Starts recording on a level as it stands.
    void record()
    {
        settle(scene.sceneRoot);
        diff.startRecording();
        diff.clear();
    }
    void setHealth(InstanceBase* instance, float health)
    {
        ObjectProperty* property = instance->findPropertyByName(DynamicString("Health"));
        property->setFloat(instance, health);
    }

    InstanceManagerTestWorld scene;
    InstanceDiffList& diff = scene.world.diffList;
    typebase::TypeBase* value = nullptr;
    typebase::TypeBase* a = nullptr;
    typebase::TypeBase* b = nullptr;
};

std::ptrdiff_t positionOf(const Bytes& data, const GUID& guid)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&guid);
    const auto found = std::search(data.begin(), data.end(), bytes, bytes + sizeof(GUID));
    return found == data.end() ? -1 : found - data.begin();
}

TEST(InstanceDiffListStreamTest, DifferencesSaveAndLoadOntoTheLevel)
{
    Level saved;
    InstanceBase* deleted = saved.make();
    InstanceBase* changed = saved.make();
    InstanceBase* holder = saved.make();
    InstanceBase* inner = saved.make(holder);
    InstanceBase* moved = saved.make(holder);
    InstanceBase* untouched = saved.make();
    InstanceBase* excluded = saved.make();
    const Bytes level = saved.bytes(MODE_FILE, [&](auto& out) { saved.scene.sceneRoot->writeChildren(out); });

    saved.record();
    const GUID deletedGUID = deleted->getGUID();
    saved.scene.instances.deleteInstanceInstantlyWithoutSync(deleted);
    InstanceBase* transient = saved.make();
    const GUID transientGUID = transient->getGUID();
    saved.scene.instances.deleteInstanceInstantlyWithoutSync(transient);
    saved.setHealth(changed, 5.0f);
    saved.setHealth(inner, 7.0f);
    changed->addChild(moved);
    saved.scene.instances.createNewComponent(changed, saved.b->getUnifiedHandle());
    InstanceBase* runTimeChild = saved.make(holder);
    const GUID runTimeGUID = runTimeChild->getGUID();
    excluded->setExcludeFromDiffSave(true);
    saved.setHealth(excluded, 9.0f);
    // Listed without a difference: writes nothing.
    saved.diff.listInstance(untouched);
    const std::uint32_t listed = saved.diff.size();
    const Bytes difference = saved.bytes(MODE_DIFFERENCE, [&](auto& out) { saved.diff.write(out); });
    EXPECT_EQ(listed, saved.diff.size());

    // The deleted GUID once, nothing of the transient one, nothing of the excluded or
    // untouched ones, and the holder's record before its child's.
    const auto& deletedGUIDs = saved.diff.getDeletedGUIDs();
    EXPECT_EQ(1, std::count(deletedGUIDs.begin(), deletedGUIDs.end(), deletedGUID));
    EXPECT_EQ(-1, positionOf(difference, transientGUID));
    EXPECT_EQ(-1, positionOf(difference, excluded->getGUID()));
    EXPECT_EQ(-1, positionOf(difference, untouched->getGUID()));
    ASSERT_NE(-1, positionOf(difference, holder->getGUID()));
    EXPECT_LT(positionOf(difference, holder->getGUID()), positionOf(difference, inner->getGUID()));

    // A second scene with the level, then the difference.
    Level loaded;
    loaded.readLevel(level);
    ASSERT_NE(nullptr, loaded.find(deletedGUID));
    loaded.record();
    InstanceInputStream in = loaded.reader(MODE_DIFFERENCE, difference);
    EXPECT_TRUE(loaded.diff.read(in));
    EXPECT_EQ(nullptr, loaded.find(deletedGUID));
    InstanceBase* loadedChanged = loaded.find(changed->getGUID());
    ASSERT_NE(nullptr, loadedChanged);
    EXPECT_EQ(5.0f, static_cast<TestValueInstance*>(loadedChanged)->health);
    EXPECT_EQ(7.0f, static_cast<TestValueInstance*>(loaded.find(inner->getGUID()))->health);
    EXPECT_EQ(100.0f, static_cast<TestValueInstance*>(loaded.find(excluded->getGUID()))->health);
    EXPECT_EQ(loadedChanged, loaded.find(moved->getGUID())->getParent());
    ASSERT_EQ(2, loadedChanged->getNumComponents());
    EXPECT_EQ(loaded.b->getUnifiedHandle(), loadedChanged->getComponent(1)->getTypeUH());
    // The run-time child under a level instance other than the scene came along.
    InstanceBase* loadedRunTime = loaded.find(runTimeGUID);
    ASSERT_NE(nullptr, loadedRunTime);
    EXPECT_EQ(loaded.find(holder->getGUID()), loadedRunTime->getParent());
    // The loaded differences are recorded again.
    const auto& again = loaded.diff.getDeletedGUIDs();
    EXPECT_EQ(1, std::count(again.begin(), again.end(), deletedGUID));
}

TEST(InstanceDiffListStreamTest, RecordOfAMissingOwnerIsSkippedAndTheNextApplies)
{
    Level saved;
    InstanceBase* owner = saved.make();
    InstanceBase* other = saved.make();
    const Bytes level = saved.bytes(MODE_FILE, [&](auto& out) { saved.scene.sceneRoot->writeChildren(out); });
    saved.record();
    // The type-made component of owner changes: identified by owner, type and ordinal.
    ComponentBase* component = owner->getComponent(0);
    saved.diff.listInstance(component);
    saved.scene.instances.createNewComponent(component, saved.b->getUnifiedHandle());
    saved.setHealth(other, 3.0f);
    const Bytes difference = saved.bytes(MODE_DIFFERENCE, [&](auto& out) { saved.diff.write(out); });

    Level loaded;
    loaded.readLevel(level);
    // The owner is gone from the loaded level.
    loaded.scene.instances.deleteInstanceInstantlyWithoutSync(loaded.find(owner->getGUID()));
    InstanceInputStream in = loaded.reader(MODE_DIFFERENCE, difference);
    EXPECT_TRUE(loaded.diff.read(in));
    EXPECT_EQ(3.0f, static_cast<TestValueInstance*>(loaded.find(other->getGUID()))->health);

    // With the owner there, its component gets the new component.
    Level again;
    again.readLevel(level);
    InstanceInputStream second = again.reader(MODE_DIFFERENCE, difference);
    EXPECT_TRUE(again.diff.read(second));
    EXPECT_EQ(1, again.find(owner->getGUID())->getComponent(0)->getNumComponents());
}

TEST(InstanceDiffListStreamTest, CutOffDataFailsTheRead)
{
    Level saved;
    InstanceBase* gone = saved.make();
    saved.record();
    saved.scene.instances.deleteInstanceInstantlyWithoutSync(gone);
    Bytes difference = saved.bytes(MODE_DIFFERENCE, [&](auto& out) { saved.diff.write(out); });
    difference.resize(difference.size() - 8);
    InstanceInputStream in = saved.reader(MODE_DIFFERENCE, difference);
    EXPECT_FALSE(saved.diff.read(in));
    // Without an instance stream there is no context to read with.
    streambase::ObjectInputStream plain(MODE_DIFFERENCE, saved.objects(), difference.data(),
                                        static_cast<std::uint32_t>(difference.size()));
    EXPECT_FALSE(saved.diff.read(plain));
}

} // namespace
} // namespace qz::engine::base::test
