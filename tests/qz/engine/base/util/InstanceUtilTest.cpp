#include "qz/engine/base/util/InstanceUtil.h"

#include "qz/engine/base/TransformComponent.h"

#include "../InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

namespace qz::engine::base::test {
namespace {

using Vec3 = qz::math::Vec3<float>;

class InstanceUtilTest : public ::testing::Test
{
protected:
    InstanceUtilTest()
    {
        scene.world.addFactory<TransformComponent>();
        placedType = scene.typeOf<TestNamedInstance>("Placed", {scene.staticTypeOf<TransformComponent>()});
    }
    InstanceBase* placeAt(const Vec3& position)
    {
        InstanceBase* instance = scene.instances.createNewInstance(scene.sceneRoot, placedType->getUnifiedHandle());
        util::getInstanceTransformComponent(instance)->setPosition(position);
        list.pushBack(instance->getUnifiedHandle());
        return instance;
    }

    InstanceManagerTestWorld scene;
    typebase::TypeBase* placedType = nullptr;
    qz::container::Vector<handle::UH> list;
};

TEST_F(InstanceUtilTest, TheClosestKeepsTheEarlierOfEqualsAndPassesTheOldTarget)
{
    const Vec3 origin(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(nullptr, util::getClosestInstance(list, origin, &scene.instances));
    list.pushBack(handle::UH_NONE);
    EXPECT_EQ(nullptr, util::getClosestInstance(list, origin, &scene.instances));

    InstanceBase* east = placeAt({2.0f, 0.0f, 0.0f});
    InstanceBase* west = placeAt({-2.0f, 0.0f, 0.0f});
    InstanceBase* far = placeAt({0.0f, 5.0f, 0.0f});
    list.pushBack(scene.sceneRoot->getUnifiedHandle()); // no transform: passed over
    EXPECT_EQ(east, util::getClosestInstance(list, origin, &scene.instances));
    // With an old target: strictly farther than it, so neither of the equals.
    EXPECT_EQ(far, util::getClosestInstance(list, origin, &scene.instances, west));
    EXPECT_EQ(far, util::getClosestInstance(list, origin, &scene.instances, east));
    EXPECT_EQ(nullptr, util::getClosestInstance(list, origin, &scene.instances, far));
    EXPECT_EQ(nullptr, util::getClosestInstance(list, origin, &scene.instances, scene.sceneRoot));
    // Scaled axes change the measure.
    EXPECT_EQ(far, util::getClosestInstance(list, origin, &scene.instances, nullptr, Vec3(10.0f, 0.1f, 1.0f)));
    EXPECT_EQ(-2.0f, util::getClosestInstancePosition(list, Vec3(-3.0f, 0.0f, 0.0f), &scene.instances).x);

    EXPECT_EQ(5.0f, util::getInstancePosition(far->getUnifiedHandle(), &scene.instances).y);
    EXPECT_EQ(1.0f, util::getInstanceRotation(scene.sceneRoot).w);
    EXPECT_EQ(0.0f, util::getInstancePosition(handle::UH_NONE, &scene.instances).y);
    EXPECT_EQ(2.0f, util::getFinalOwnerPosition(east->getComponent(0)).x);
}

} // namespace
} // namespace qz::engine::base::test
