#include "platform/phys/Joint.h"
#include "qz/physics/PhysicsJoint.h"
#include "qz/physics/PhysicsWrapperWorld.h"

#include <gtest/gtest.h>

namespace qz::physics::test {
namespace {

using PhysicsJointTest = PhysicsWrapperWorld;

TEST_F(PhysicsJointTest, JointToNothingOrANonRigidActorJoinsTheWorld)
{
    PhysicsActor* body = dynamicBox();
    PhysicsActor* fluid = PhysicsActor::createParticleFluid(scene.get(), 10);
    for (PhysicsActor* second : {static_cast<PhysicsActor*>(nullptr), fluid}) {
        recording.clearLog();
        PhysicsJoint* joint = PhysicsJoint::createD6(scene.get(), body, phys::Pose{}, second, phys::Pose{});
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(linesOf("Sdk::createSixAxisJoint")[0].substr(0, 41), "Sdk::createSixAxisJoint - actor#1 q=(0,0,");
        EXPECT_NE(linesOf("Sdk::createSixAxisJoint")[0].find("null"), std::string::npos);
        EXPECT_EQ(joint->getPxJoint()->constraintFlags() & phys::ConstraintFlags::DriveLimitsAsForces, 0);
        EXPECT_EQ(joint->getPxJoint()->userData(), joint);
        EXPECT_NE(joint->getD6Joint(), nullptr);
        EXPECT_EQ(joint->getDistanceJoint(), nullptr);
        PhysicsActor* a0 = nullptr;
        PhysicsActor* a1 = fluid;
        joint->getActors(a0, a1);
        EXPECT_EQ(a0, body);
        EXPECT_EQ(a1, nullptr);
        joint->release();
        // Releasing wakes the dynamic body first.
        EXPECT_EQ(linesOf("Body::wakeUp").size(), 1u);
    }
    fluid->release();
    body->release();
}

} // namespace
} // namespace qz::physics::test
