#include "qz/engine/component/AbstractAnimationComponent.h"

#include "CharacterInterfaceDoubles.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::engine::component::test {
namespace {

TEST(AbstractAnimationComponentTest, ListenersLaterInTheStepSeeTheRecordAsChangedBeforeThem)
{
    AnimationDouble animation;
    std::vector<float> seen;
    // Newest connection first: the second connection changes the record for the first.
    auto reader = animation.rootMotionSignal.connect([&](RootMotionFrame& frame) { seen.push_back(frame.translation.x); });
    auto changer = animation.rootMotionSignal.connect([&](RootMotionFrame& frame) {
        seen.push_back(frame.translation.x);
        frame.translation.x += 2.0f;
    });
    RootMotionFrame frame;
    frame.translation.x = 1.0f;
    animation.rootMotionSignal.emit(frame);
    EXPECT_EQ((std::vector<float>{1.0f, 3.0f}), seen);
    EXPECT_EQ(3.0f, frame.translation.x);
}

TEST(AbstractAnimationComponentTest, DestroyingTheComponentLeavesNoConnectionBehind)
{
    base::filter::test::FilterTestInstance owner;
    ControllerDouble controller;
    owner.addTestComponent(&controller);
    auto animation = std::make_unique<AnimationDouble>();
    owner.addTestComponent(animation.get());
    ASSERT_EQ(1u, animation->animationEventSignal.getNumberOfBinds());
    ASSERT_EQ(1u, controller.getNumDependencyConnections());

    animation.reset();
    EXPECT_EQ(0u, controller.getNumDependencyConnections());
    EXPECT_TRUE(controller.calls.empty());
}

} // namespace
} // namespace qz::engine::component::test
