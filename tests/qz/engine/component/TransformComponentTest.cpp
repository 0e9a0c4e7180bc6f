#include "qz/engine/component/TransformComponent.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/engine/component/ScaleComponent.h"
#include "qz/engine/component/WarpToPositionEvent.h"

#include "../base/InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qz::engine::component::test {
namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::test;
using Vec3 = qz::math::Vec3<float>;
using Quat = qz::math::Quaternion<float>;

void expectNear(const Vec3& actual, const Vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

void expectSameRotation(const Quat& actual, const Quat& expected)
{
    EXPECT_TRUE(actual.isSameRotation(expected))
        << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

Quat aboutZ(float angle)
{
    return Quat(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

class TransformComponentTest : public ::testing::Test
{
protected:
    TransformComponentTest()
    {
        scene.world.addFactory<TransformComponent>();
        scene.world.addFactory<ScaleComponent>();
        placedType = scene.typeOf<TestNamedInstance>(
            "Placed", {scene.staticTypeOf<TransformComponent>(), scene.staticTypeOf<ScaleComponent>()});
    }

    /// An entity with a transform, under parent (the scene root when null).
    TransformComponent* place(InstanceBase* parent = nullptr)
    {
        InstanceBase* instance =
            scene.instances.createNewInstance(parent != nullptr ? parent : scene.sceneRoot,
                                              placedType->getUnifiedHandle());
        return TransformComponent::findOn(instance);
    }

    /// Delivers a warp as the queue does, with the client index the connection stamped.
    static void deliverWarp(TransformComponent* transform, const Vec3& position, std::int32_t clientIndex)
    {
        auto* listener = TransformComponent::getStaticObjectClass()->findEventListenerByName(
            qz::string::DynamicString("warpToPosition"));
        ASSERT_NE(listener, nullptr);
        auto* event = new WarpToPositionEvent(position);
        event->setClientIndex(clientIndex);
        listener->handleEvent(transform, event);
        delete event;
    }

    InstanceManagerTestWorld scene;
    typebase::TypeBase* placedType = nullptr;
};

TEST_F(TransformComponentTest, ARootTransformsRelativePoseIsItsGlobalPose)
{
    TransformComponent* root = place();
    root->setRotation(aboutZ(0.5f));
    root->setPosition(Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(root->getRelativePosition(), Vec3(1.0f, 2.0f, 3.0f));
    expectSameRotation(root->getRelativeRotation(), aboutZ(0.5f));
}

TEST_F(TransformComponentTest, ChildrenOfARotatedParentFollowItAndKeepTheirRelativePose)
{
    TransformComponent* parent = place();
    parent->setRotation(aboutZ(static_cast<float>(M_PI / 2)));
    TransformComponent* child = place(parent->getOwner());
    TransformComponent* grandchild = place(child->getOwner());

    // A direct set computes the pose relative to the turned parent: (1, 0, 0) under a
    // quarter turn about z lies at (0, -1, 0), so the global (0, -1, 0) is the offset (1, 0, 0).
    child->setPosition(Vec3(0.0f, -1.0f, 0.0f));
    expectNear(child->getRelativePosition(), Vec3(1.0f, 0.0f, 0.0f));
    grandchild->setPosition(Vec3(0.0f, -3.0f, 0.0f));
    expectNear(grandchild->getRelativePosition(), Vec3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(grandchild->getParentTransformUH(), child->getUnifiedHandle());

    std::vector<Vec3> childMoves;
    auto connection = child->positionSignal.connect([&](const Vec3& p) { childMoves.push_back(p); });
    parent->setPosition(Vec3(10.0f, 0.0f, 0.0f));
    ASSERT_EQ(childMoves.size(), 1u);
    expectNear(childMoves[0], Vec3(10.0f, -1.0f, 0.0f));
    expectNear(child->getPositionRef(), parent->localToGlobalPosition(Vec3(1.0f, 0.0f, 0.0f)));
    expectNear(grandchild->getPositionRef(), Vec3(10.0f, -3.0f, 0.0f));
    expectNear(child->getRelativePosition(), Vec3(1.0f, 0.0f, 0.0f));
    expectNear(grandchild->getRelativePosition(), Vec3(0.0f, -2.0f, 0.0f));

    // Turning the parent back to the identity turns the offsets with it.
    parent->setRotation(Quat());
    expectNear(child->getPositionRef(), Vec3(11.0f, 0.0f, 0.0f));
    expectSameRotation(child->getRotation(), aboutZ(static_cast<float>(-M_PI / 2)));
    expectNear(grandchild->getPositionRef(), parent->getPositionRef() + child->getRelativePosition() +
                                                 child->getRotation().getRotated(Vec3(0.0f, -2.0f, 0.0f)));
    expectNear(child->getRelativePosition(), Vec3(1.0f, 0.0f, 0.0f));
    expectSameRotation(child->getRelativeRotation(), aboutZ(static_cast<float>(-M_PI / 2)));
}

TEST_F(TransformComponentTest, SettingTheRelativePoseAloneMovesNothing)
{
    TransformComponent* transform = place();
    int emitted = 0;
    auto connection = transform->positionSignal.connect([&](const Vec3&) { ++emitted; });
    auto* property = transform->findPropertyByName(qz::string::DynamicString("RelativePosition"));
    ASSERT_NE(property, nullptr);
    property->setVC3(transform, Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(transform->getRelativePosition(), Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(transform->getPositionRef(), Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(emitted, 0);
}

TEST_F(TransformComponentTest, FarCoordinatesAreClampedAtTenToTheTen)
{
    TransformComponent* transform = place();
    const struct
    {
        Vec3 set;
        Vec3 stored;
    } cases[] = {
        {Vec3(2e10f, 0.0f, 0.0f), Vec3(1e10f, 0.0f, 0.0f)},
        {Vec3(1e10f, -1e10f, 5.0f), Vec3(1e10f, -1e10f, 5.0f)},
        {Vec3(1.0f, -3e12f, INFINITY), Vec3(1.0f, -1e10f, 1e10f)},
    };
    for (const auto& c : cases)
    {
        transform->setPosition(c.set);
        EXPECT_EQ(transform->getPositionRef(), c.stored);
    }
    transform->setPosition(Vec3(NAN, 3e10f, 0.0f));
    EXPECT_TRUE(std::isnan(transform->getPositionRef().x));
    EXPECT_EQ(transform->getPositionRef().y, 1e10f);
}

TEST_F(TransformComponentTest, RotationAnglesBuildTheRotationFromSingleAxisTurns)
{
    TransformComponent* transform = place();
    transform->setRotation(aboutZ(1.0f));
    transform->setRotationAngles(1e-4f, -1e-4f, 0.0f);
    EXPECT_EQ(transform->getRotation().w, 1.0f);
    EXPECT_EQ(transform->getRotation().x, 0.0f);
    EXPECT_EQ(transform->getRotation().y, 0.0f);
    EXPECT_EQ(transform->getRotation().z, 0.0f);

    transform->setRotationAngles(0.8f, 0.0f, 0.0f);
    expectSameRotation(transform->getRotation(), Quat(0.0f, -std::sin(0.4f), 0.0f, std::cos(0.4f)));

    // c first, then b, then a: the vector (1, 0, 0) turned by c = pi/2 about z lands on
    // (0, -1, 0) (row-vector convention), which b about x then turns within the y-z plane.
    transform->setRotationAngles(0.0f, static_cast<float>(M_PI / 2), static_cast<float>(M_PI / 2));
    const Vec3 turned = transform->getRotation().getRotated(Vec3(1.0f, 0.0f, 0.0f));
    const Quat qb(-std::sin(static_cast<float>(M_PI / 4)), 0.0f, 0.0f, std::cos(static_cast<float>(M_PI / 4)));
    expectNear(turned, qb.getRotated(aboutZ(static_cast<float>(M_PI / 2)).getRotated(Vec3(1.0f, 0.0f, 0.0f))));
}

TEST_F(TransformComponentTest, AWarpSetsThePositionOnlyForTheServerOrTheOwner)
{
    TransformComponent* transform = place();
    RecordingNetSyncer syncer;
    syncer.master = MasterClient1;
    transform->getFinalOwner()->setNetSyncer(&syncer);

    TransformComponent* child = place(transform->getOwner());
    child->setPosition(Vec3(0.0f, 1.0f, 0.0f));
    std::vector<Vec3> moves;
    auto connection = transform->positionSignal.connect([&](const Vec3& p) { moves.push_back(p); });

    deliverWarp(transform, Vec3(4.0f, 0.0f, 0.0f), -1); // the server, or this peer
    EXPECT_EQ(transform->getPositionRef(), Vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(transform->getRelativePosition(), Vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->getPositionRef(), Vec3(4.0f, 1.0f, 0.0f));
    deliverWarp(transform, Vec3(5.0f, 0.0f, 0.0f), 1); // the owning client
    EXPECT_EQ(transform->getPositionRef(), Vec3(5.0f, 0.0f, 0.0f));
    for (std::int32_t stranger : {0, 2, 15, 16, 1000})
    {
        deliverWarp(transform, Vec3(9.0f, 9.0f, 9.0f), stranger);
        EXPECT_EQ(transform->getPositionRef(), Vec3(5.0f, 0.0f, 0.0f)) << stranger;
    }
    EXPECT_EQ(moves.size(), 2u);
    transform->getFinalOwner()->setNetSyncer(nullptr);
}

TEST_F(TransformComponentTest, AScaleStartsAtOneAndAnnouncesEverySet)
{
    InstanceBase* entity = place()->getOwner();
    auto* scale = static_cast<ScaleComponent*>(entity->findComponentByClass(ScaleComponent::getStaticObjectClass()));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->getScale(), Vec3(1.0f, 1.0f, 1.0f));
    std::vector<Vec3> announced;
    auto connection = scale->scaleSignal.connect([&](const Vec3& s) { announced.push_back(s); });
    scale->setScale(Vec3(1.0f, 1.0f, 1.0f));
    scale->setScale(Vec3(0.0f, -1.0f, 2.0f));
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1], Vec3(0.0f, -1.0f, 2.0f));
    EXPECT_EQ(scale->getScale(), Vec3(0.0f, -1.0f, 2.0f));
}

} // namespace
} // namespace qz::engine::component::test
