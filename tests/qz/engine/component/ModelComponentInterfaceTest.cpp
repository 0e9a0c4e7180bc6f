#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/component/AbstractModelComponent.h"

#include "../base/filter/FilterTestNodes.h"
#include "RecordingModelComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qz::engine::component::test {
namespace {

using Vec3 = AbstractModelComponent::Vec3;
using Quaternion = AbstractModelComponent::Quaternion;
using Name = AbstractModelComponent::Name;

class RecordingModel final
    : public RecordingModelComponent<base::filter::test::TestInstanceParts<AbstractModelComponent>>
{
public:
    RecordingModel()
    {
        ModelBoneSource root;
        root.name = "root";
        qz::math::setIdentityMatrix(root.modelTransform);
        root.animatedModelTransform = root.previousModelTransform = root.modelTransform;
        root.length = 2.0f;
        ModelBoneSource arm = root;
        arm.name = "arm";
        arm.parentIndex = 0;
        bones = {root, arm};
        forcing.resize(bones.size());
    }
    void onPropertyChanged(std::int32_t) override {}
};

TEST(ModelComponentInterfaceTest, ReflectedDefaultsPutEveryPropertyBack)
{
    RecordingModel model;
    model.setScale(Vec3(2.0f, 2.0f, 2.0f));
    model.setModel(base::handle::UH(12));
    model.setSelfIlluminationFactor(4.0f);
    model.setVisibleInGame(false);
    model.setForceAnimationUpdate(true);
    EXPECT_EQ(base::handle::UH(12), model.getModel());

    base::objectbase::ObjectClass* objectClass = AbstractModelComponent::getStaticObjectClass();
    const std::int32_t first = AbstractRenderComponent::getStaticObjectClass()->getPropertyCount();
    ASSERT_EQ(first + 12, objectClass->getPropertyCount());
    for (std::int32_t i = first; i < first + 12; ++i)
        objectClass->getProperty(i)->resetToDefault(&model);
    EXPECT_EQ(Vec3(1.0f, 1.0f, 1.0f), model.getScale());
    EXPECT_EQ(1.0f, model.getSelfIlluminationFactor());
    EXPECT_EQ(base::handle::UH(), model.getModel());
    EXPECT_TRUE(model.isVisibleInGame() && model.isCollisionEnabled() && model.isCullingEnabled() &&
                model.isVisibilityEnabled());
    EXPECT_FALSE(model.isForceAnimationUpdate() || model.getAllowZeroScaleAsInvisibility());
    EXPECT_EQ(1.0f, model.getRotationOffset().w);
}

TEST(ModelComponentInterfaceTest, UnknownBonesGiveTheFallbacks)
{
    RecordingModel model;
    model.setPosition(Vec3(1.0f, 2.0f, 3.0f));
    model.start();
    const Name unknown("tail");
    EXPECT_EQ(-1, model.getBoneIndexByName(unknown));
    EXPECT_EQ(0.0f, model.getBoneLength(unknown));
    EXPECT_EQ(Vec3(1.0f, 2.0f, 3.0f), model.getRealBonePosition(unknown));
    EXPECT_EQ(1, model.getBoneIndexByName(Name("arm")));
    EXPECT_EQ(2.0f, model.getBoneLength(Name("arm")));

    ModelBoneInfo info;
    ASSERT_TRUE(model.getBoneModelTransformation(Name("arm"), info));
    EXPECT_STREQ("root", info.parentName);
}

TEST(ModelComponentInterfaceTest, ForcingThresholdLockAndPhysicsFollowing)
{
    RecordingModel model;
    model.start();
    qz::math::Matrix target;
    qz::math::setIdentityMatrix(target);
    model.setBoneForceTransformation(Name("arm"), target, 0.005f);
    EXPECT_FALSE(model.forcing[1].on);
    model.setBoneForceTransformation(Name("arm"), target, 0.01f);
    EXPECT_TRUE(model.forcing[1].on);
    model.clearBoneForceTransformation(Name("arm"));
    EXPECT_FALSE(model.forcing[1].on);

    model.setPosition(Vec3(1.0f, 0.0f, 0.0f));
    model.setPositionLocked(true);
    model.setPosition(Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vec3(1.0f, 0.0f, 0.0f), model.getPosition());

    model.suspendPhysicsFollowing();
    model.suspendPhysicsFollowing();
    model.resumePhysicsFollowing();
    EXPECT_FALSE(model.isFollowingPhysics());
    model.resumePhysicsFollowing();
    EXPECT_TRUE(model.isFollowingPhysics());
}

TEST(ModelComponentInterfaceTest, ScaleSignalOnlyOnChangeAndConversionsRoundTrip)
{
    RecordingModel model;
    std::vector<Vec3> scales;
    auto connection = model.scaleChangedSignal.connect([&](const Vec3& scale) { scales.push_back(scale); });
    model.setScale(Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(scales.empty());
    model.setScale(Vec3(2.0f, 1.0f, 1.0f));
    ASSERT_EQ(1u, scales.size());
    EXPECT_EQ(Vec3(2.0f, 1.0f, 1.0f), scales[0]);

    model.setPosition(Vec3(3.0f, -1.0f, 2.0f));
    model.setRotation(Quaternion(0.0f, std::sin(0.4f), 0.0f, std::cos(0.4f)));
    model.setPositionOffset(Vec3(0.5f, 0.0f, 0.25f));
    const Vec3 point(7.0f, 1.0f, -2.0f);
    const Vec3 back = model.localToGlobalPosition(model.globalToLocalPosition(point));
    EXPECT_NEAR(point.x, back.x, 1e-5f);
    EXPECT_NEAR(point.y, back.y, 1e-5f);
    EXPECT_NEAR(point.z, back.z, 1e-5f);
}

} // namespace
} // namespace qz::engine::component::test
