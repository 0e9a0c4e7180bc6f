#include "qz/engine/component/AbstractTimerComponent.h"
#include "qz/engine/component/SimplePropertyAnimationComponent.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"

#include "../base/InstanceTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace qz::engine::component::test {

/// A timer that counts its hooks.
class CountingTimer : public AbstractTimerComponent
{
    QZ_OBJECT(CountingTimer, AbstractTimerComponent)

public:
    using AbstractTimerComponent::AbstractTimerComponent;

    int enabledChanges = 0;
    int externalSets = 0;

protected:
    void onEnabledChanged() override { ++enabledChanges; }
    void onTimeSetExternally() override { ++externalSets; }
};

/// A node with one input and six outputs, one of them hinted rather than named.
class SixOutputNode : public SimplePropertyAnimationComponent
{
    QZ_OBJECT(SixOutputNode, SimplePropertyAnimationComponent)

public:
    using SimplePropertyAnimationComponent::SimplePropertyAnimationComponent;

    float get() const { return 0.0f; }
    void set(float) {}
};

QZ_REFLECT(CountingTimer, "tCTi", 3, "test.component", "")
{
}

QZ_REFLECT(SixOutputNode, "tSON", 3, "test.component", "")
{
    r.property("Ou", &SixOutputNode::get, &SixOutputNode::set, 0.0f, "");
    r.property("Input", &SixOutputNode::get, &SixOutputNode::set, 0.0f, "");
    r.property("Result", &SixOutputNode::get, &SixOutputNode::set, 0.0f, "EditorHint_Out");
    r.property("OutA", &SixOutputNode::get, &SixOutputNode::set, 0.0f, "");
    r.property("OutB", &SixOutputNode::get, &SixOutputNode::set, 0.0f, "");
    r.property("OutC", &SixOutputNode::get, &SixOutputNode::set, 0.0f, "");
    r.property("OutD", &SixOutputNode::get, &SixOutputNode::set, 0.0f, "");
    r.property("OutE", &SixOutputNode::get, &SixOutputNode::set, 0.0f, "");
}

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::test;

class ComponentBasesTest : public ::testing::Test
{
protected:
    ComponentBasesTest()
    {
        world.addFactory<CountingTimer>();
        world.addFactory<SixOutputNode>();
        timer = world.make<CountingTimer>();
        node = world.make<SixOutputNode>();
        owner = world.make<InstanceBase>();
        world.make<InstanceBase>()->addComponent(timer);
        owner->addComponent(node);
    }

    InstanceTestWorld world;
    CountingTimer* timer = nullptr;
    SixOutputNode* node = nullptr;
    InstanceBase* owner = nullptr;
};

TEST_F(ComponentBasesTest, InternalTimeStepsSignalWithoutTheExternalHook)
{
    EXPECT_EQ(timer->getTime(), qz::time::Time(0.0));
    EXPECT_TRUE(timer->isEnabled());
    std::vector<double> signalled;
    auto connection = timer->timeChanged.connect([&](qz::time::Time t) { signalled.push_back(t.getSeconds()); });
    timer->setTimeInternally(qz::time::Time(0.0));
    EXPECT_TRUE(signalled.empty());
    timer->setTimeInternally(qz::time::Time(2.5));
    EXPECT_EQ(signalled, std::vector<double>{2.5});
    EXPECT_EQ(timer->externalSets, 0);
    timer->setTime(qz::time::Time(2.5));
    EXPECT_EQ(timer->externalSets, 1);
    EXPECT_EQ(signalled.size(), 2u);
}

TEST_F(ComponentBasesTest, EnabledChangesReachTheHookOnlyWhileStarted)
{
    timer->setEnabled(false);
    EXPECT_FALSE(timer->isEnabled());
    EXPECT_EQ(timer->enabledChanges, 0);
    ASSERT_TRUE(timer->getOwner()->start());
    ASSERT_TRUE(timer->isRunning());
    timer->setEnabled(true);
    timer->setEnabled(true);
    EXPECT_EQ(timer->enabledChanges, 1);
    timer->getOwner()->stop();
    timer->setEnabled(false);
    EXPECT_EQ(timer->enabledChanges, 1);
}

TEST_F(ComponentBasesTest, ANodeReportsItsFirstFourOutputsOnceStarted)
{
    std::int32_t indices[6] = {-7, -7, -7, -7, -7, -7};
    EXPECT_EQ(node->getOutputPropertyIndices(indices, 6), 0);
    ASSERT_TRUE(owner->start());
    const std::int32_t result = node->findPropertyByName(qz::string::DynamicString("Result"))->getIndex();
    const std::int32_t outA = node->findPropertyByName(qz::string::DynamicString("OutA"))->getIndex();
    EXPECT_EQ(node->getOutputPropertyIndices(indices, 3), -1);
    EXPECT_EQ(indices[0], -7);
    ASSERT_EQ(node->getOutputPropertyIndices(indices, 4), 4);
    EXPECT_EQ(indices[0], result);
    EXPECT_EQ(indices[1], outA);
    EXPECT_EQ(indices[3], outA + 2);
    node->suspend();
    EXPECT_EQ(node->getOutputPropertyIndices(indices, 4), 0);
    node->resume();
    node->setRecurseConnectionsImmediately(false);
    EXPECT_EQ(node->getOutputPropertyIndices(indices, 4), 0);
}

} // namespace
} // namespace qz::engine::component::test
