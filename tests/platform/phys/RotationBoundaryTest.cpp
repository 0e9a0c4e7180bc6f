#include "platform/phys/Actor.h"
#include "platform/phys/RotationBoundary.h"
#include "platform/phys/RecordingWorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qz::platform::phys {
namespace {

using qz::math::Quaternion;
using qz::math::Vec3;

const float halfRoot2 = std::sqrt(0.5f);

TEST(RotationBoundaryTest, EngineTurnCrossesAsItsConjugateAndComesBack)
{
    const Quaternion<float> turn(0.0f, 0.0f, halfRoot2, halfRoot2); // 90° about z
    const Rot phys = toPhys(turn);
    EXPECT_EQ(phys.x, -0.0f);
    EXPECT_EQ(phys.z, -halfRoot2);
    EXPECT_EQ(phys.w, halfRoot2);

    const Quaternion<float> back = fromPhys(phys);
    EXPECT_NEAR(back.x, turn.x, 1e-6);
    EXPECT_NEAR(back.y, turn.y, 1e-6);
    EXPECT_NEAR(back.z, turn.z, 1e-6);
    EXPECT_NEAR(back.w, turn.w, 1e-6);

    const Rot stored = toPhysAsStored(turn);
    EXPECT_EQ(stored.z, turn.z);
    EXPECT_EQ(stored.w, turn.w);
}

TEST(RotationBoundaryTest, ConvertedRotationTurnsVectorsAsTheEngineDoes)
{
    const Quaternion<float> rotations[] = {{0.0f, 0.0f, halfRoot2, halfRoot2},
                                           {0.5f, 0.5f, 0.5f, 0.5f},
                                           {0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f}};
    const Vec3<float> v(1.0f, -2.0f, 0.5f);
    for (const auto& q : rotations) {
        const Vec3<float> engine = q.getRotated(v);
        const V3 physics = rotate(toPhys(q), toPhys(v));
        EXPECT_NEAR(physics.x, engine.x, 1e-5);
        EXPECT_NEAR(physics.y, engine.y, 1e-5);
        EXPECT_NEAR(physics.z, engine.z, 1e-5);
    }
}

using RotationBoundaryLogTest = test::RecordingWorld;

TEST_F(RotationBoundaryLogTest, ActorIsCreatedAtTheConvertedRotationUnnormalised)
{
    // Not a unit quaternion: the crossing must hand it over field by field.
    const Pose pose = toPhys(Vec3<float>(1.0f, 2.0f, 3.0f), Quaternion<float>(0.25f, 0.5f, 1.0f, 2.0f));
    Actor* actor = sdk->createStatic(pose, BoxGeometry(V3{1.0f, 1.0f, 1.0f}), *material, Pose{});
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(linesOf("Sdk::createStatic")[0],
              "Sdk::createStatic - q=(-0.25,-0.5,-1,2) p=(1,2,3) box(1,1,1) material=material#1 "
              "offset=q=(0,0,0,1) p=(0,0,0) -> actor#1");
    EXPECT_EQ(actor->pose().q.w, 2.0f);
    actor->release();
}

} // namespace
} // namespace qz::platform::phys
