#include "qz/engine/base/ChangeInstanceType.h"

#include "qz/engine/base/objectbase/ClassFlags.h"

#include "InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz::engine::base::test {
namespace {

using qz::string::DynamicString;
using typebase::TypeBase;

struct RecordingListener : IChangeTypeListener
{
    void onComponentRemoved(InstanceBase* component) override
    {
        calls.push_back(std::string("removed ") + component->getObjectClass()->getName().getChars());
    }
    void onComponentsRemoved() override { calls.push_back("removed all"); }
    void onComponentCreated(InstanceBase* component) override
    {
        calls.push_back(std::string("created ") + component->getObjectClass()->getName().getChars() +
                        (component->getStateFlags() & InstanceBase::STATE_STARTED ? " started" : ""));
    }
    void onComponentsCreated() override { calls.push_back("created all"); }
    std::vector<std::string> calls;
};

class ChangeInstanceTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = scene.staticTypeOf<TestComponentA>();
        b = scene.staticTypeOf<TestComponentB>();
        derived = scene.staticTypeOf<TestComponentADerived>();
        oldType = scene.typeOf<TestNamedInstance>("Old", {a, b});
        newType = scene.typeOf<TestNamedInstance>("New", {b, derived});
        instance = scene.instances.createNewInstance(scene.sceneRoot, oldType->getUnifiedHandle());
        instance->start();
        keptB = instance->getComponent(1);
    }
    void change(IChangeTypeListener* listener, bool skipCreation, TypeBase* from = nullptr)
    {
        changeInstanceType(&scene.world.manager, &scene.instances, instance, from != nullptr ? from : oldType,
                           newType, listener, skipCreation);
    }

    InstanceManagerTestWorld scene;
    TypeBase* a = nullptr;
    TypeBase* b = nullptr;
    TypeBase* derived = nullptr;
    TypeBase* oldType = nullptr;
    TypeBase* newType = nullptr;
    InstanceBase* instance = nullptr;
    ComponentBase* keptB = nullptr;
};

TEST_F(ChangeInstanceTypeTest, SwapsOnlyTheComponentsThatDifferAndReportsInOrder)
{
    keptB->setStateFlags(keptB->getStateFlags() | InstanceBase::STATE_CHANGED);
    RecordingListener listener;
    change(&listener, false);
    EXPECT_EQ((std::vector<std::string>{"removed TestComponentA", "removed all", "created TestComponentADerived",
                                        "created all"}),
              listener.calls);
    ASSERT_EQ(2, instance->getNumComponents());
    EXPECT_EQ(keptB, instance->getComponent(0));
    EXPECT_NE(0u, keptB->getStateFlags() & InstanceBase::STATE_CHANGED);
    ComponentBase* made = instance->getComponent(1);
    EXPECT_EQ(derived->getUnifiedHandle(), made->getTypeUH());
    EXPECT_NE(0u, made->getStateFlags() & InstanceBase::STATE_STARTED);
    EXPECT_NE(0u, made->getComponentFlags() & ComponentBase::COMPONENT_FROM_TYPE);
    EXPECT_EQ(0u, made->getFlags() & objectbase::CLASS_FLAG_NO_SAVE);
    EXPECT_NE(NetSyncModeNotSupported, made->getNetSyncMode());
    EXPECT_EQ(newType->getUnifiedHandle(), instance->getTypeUH());
    EXPECT_EQ(0u, instance->getStateFlags() & InstanceBase::STATE_TYPE_CHANGING);

    // From a type the instance does not have: nothing.
    listener.calls.clear();
    change(&listener, false, oldType);
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(ChangeInstanceTypeTest, WithoutListenerOrWithSkipOnlyTheRemovalRuns)
{
    RecordingListener listener;
    change(&listener, true);
    EXPECT_EQ((std::vector<std::string>{"removed TestComponentA", "removed all"}), listener.calls);
    EXPECT_EQ(1, instance->getNumComponents());
    EXPECT_EQ(oldType->getUnifiedHandle(), instance->getTypeUH());
    EXPECT_NE(0u, instance->getStateFlags() & InstanceBase::STATE_TYPE_CHANGING);
}

TEST_F(ChangeInstanceTypeTest, ANullListenerKeepsTheOldTypeHandle)
{
    change(nullptr, false);
    ASSERT_EQ(1, instance->getNumComponents());
    EXPECT_EQ(keptB, instance->getComponent(0));
    EXPECT_EQ(oldType->getUnifiedHandle(), instance->getTypeUH());
}

} // namespace
} // namespace qz::engine::base::test
