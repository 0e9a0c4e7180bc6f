#include "qz/engine/base/CloneInstance.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/DummyInstanceHolder.h"
#include "qz/engine/base/ObjectProperty.h"

#include "InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

namespace qz::engine::base::test {
namespace {

using qz::string::DynamicString;

class CloneInstanceTest : public ::testing::Test
{
protected:
    CloneInstanceTest()
    {
        scene.world.addFactory<DummyInstanceHolder>();
        a = scene.staticTypeOf<TestComponentA>();
        holderType = scene.staticTypeOf<DummyInstanceHolder>();
        crate = scene.typeOf<TestNamedInstance>("Crate", {a});
    }

    /// A holder whose handle property names target, as any handle property would.
    DummyInstanceHolder* pointingAt(InstanceBase* target)
    {
        auto* holder = static_cast<DummyInstanceHolder*>(make(holderType));
        ObjectProperty* property = holder->findPropertyByName(DynamicString("OriginalType"));
        property->setUH(holder, target->getUnifiedHandle());
        return holder;
    }
    InstanceBase* make(typebase::TypeBase* type, InstanceBase* parent = nullptr)
    {
        return scene.instances.createNewInstance(parent != nullptr ? parent : scene.sceneRoot, type->getUnifiedHandle());
    }
    bool clone(CloneInstance& cloner, qz::container::Vector<InstanceBase*>& out)
    {
        return cloner.clone(&scene.world.manager, &scene.manager, &scene.instances, out);
    }

    InstanceManagerTestWorld scene;
    typebase::TypeBase* a = nullptr;
    typebase::TypeBase* holderType = nullptr;
    typebase::TypeBase* crate = nullptr;
};

TEST_F(CloneInstanceTest, CopiesGetFreshGUIDsAndPointAtEachOther)
{
    InstanceBase* target = make(crate);
    target->findPropertyByName(DynamicString("Name"))->setDynamicString(target, DynamicString("Crate4"));
    InstanceBase* child = make(crate, target);
    DummyInstanceHolder* inside = pointingAt(target);
    InstanceBase* outsider = make(crate);
    DummyInstanceHolder* outside = pointingAt(outsider);
    qz::container::Vector<InstanceBase*> sources;
    sources.pushBack(inside);
    sources.pushBack(target);
    sources.pushBack(outside);
    CloneInstance cloner(sources);

    qz::container::Vector<InstanceBase*> out;
    EXPECT_TRUE(clone(cloner, out));
    ASSERT_EQ(3u, out.size());
    for (std::uint32_t i = 0; i < out.size(); ++i)
    {
        EXPECT_NE(sources[i]->getGUID(), out[i]->getGUID());
        EXPECT_EQ(scene.sceneRoot, out[i]->getParent());
        EXPECT_NE(0u, out[i]->getStateFlags() & InstanceBase::STATE_STARTED);
    }
    // The copied holder names the copied target, read after it; the other keeps its outsider.
    EXPECT_EQ(out[1]->getUnifiedHandle(), static_cast<DummyInstanceHolder*>(out[0])->getOriginalType());
    EXPECT_EQ(outsider->getUnifiedHandle(), static_cast<DummyInstanceHolder*>(out[2])->getOriginalType());
    // Children and components are new objects with new GUIDs.
    ASSERT_EQ(1, out[1]->getNumChildren());
    EXPECT_NE(child, out[1]->getChild(0));
    EXPECT_NE(child->getGUID(), out[1]->getChild(0)->getGUID());
    ASSERT_EQ(1, out[1]->getNumComponents());
    EXPECT_NE(target->getComponent(0)->getGUID(), out[1]->getComponent(0)->getGUID());
    // Crate4 is taken by its source: the copy takes the first free number from 2.
    EXPECT_EQ(DynamicString("Crate2"), out[1]->getName()) << out[1]->getName().getChars();
    EXPECT_EQ(DynamicString("Crate4"), target->getName());

    // A second clone is independent, named on.
    qz::container::Vector<InstanceBase*> second;
    EXPECT_TRUE(clone(cloner, second));
    EXPECT_EQ(DynamicString("Crate3"), second[1]->getName());
    EXPECT_NE(out[1]->getGUID(), second[1]->getGUID());
}

TEST_F(CloneInstanceTest, SourceOfADeletedTypeIsLeftOut)
{
    typebase::TypeBase* doomed = scene.typeOf<TestNamedInstance>("Doomed");
    qz::container::Vector<InstanceBase*> sources;
    sources.pushBack(make(doomed));
    sources.pushBack(make(crate));
    CloneInstance cloner(sources);
    scene.instances.deleteInstanceInstantlyWithoutSync(sources[0]);
    scene.manager.deleteType(doomed);

    qz::container::Vector<InstanceBase*> out;
    EXPECT_TRUE(clone(cloner, out));
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(crate->getUnifiedHandle(), out[0]->getTypeUH());
    EXPECT_EQ(1u, cloner.getLastFailedCount());
}

} // namespace
} // namespace qz::engine::base::test
