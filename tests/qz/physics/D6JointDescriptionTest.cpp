#include "platform/phys/Joint.h"
#include "qz/physics/D6JointDescription.h"
#include "qz/physics/PhysicsJoint.h"
#include "qz/physics/PhysicsWrapperWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qz::physics::test {
namespace {

class D6JointDescriptionTest : public PhysicsWrapperWorld
{
protected:
    /// The joint calls apply makes, in order, without the joint's name.
    std::vector<std::string> applied(const D6JointDescription& description)
    {
        PhysicsActor* a = dynamicBox();
        PhysicsActor* b = dynamicBox();
        PhysicsJoint* joint = PhysicsJoint::createD6(scene.get(), a, phys::Pose{}, b, phys::Pose{});
        EXPECT_NE(joint, nullptr);
        recording.clearLog();
        description.apply(*joint->getD6Joint());
        std::vector<std::string> calls;
        for (std::string line : recording.log()) {
            const std::size_t name = line.find(" joint#");
            if (name != std::string::npos) {
                const std::size_t end = line.find(' ', name + 1);
                line.erase(name, end == std::string::npos ? std::string::npos : end - name);
            }
            calls.push_back(line);
        }
        joint->release();
        a->release();
        b->release();
        return calls;
    }
};

TEST_F(D6JointDescriptionTest, ADefaultDescriptionLocksEverythingInItsOrder)
{
    EXPECT_EQ(applied(D6JointDescription{}),
              (std::vector<std::string>{
                  "SixAxisJoint::setMotion - 3 0",
                  "SixAxisJoint::setMotion - 4 0",
                  "SixAxisJoint::setMotion - 5 0",
                  "SixAxisJoint::setSwingLimit - 0.0005 0.0005 contact=0.0005 stiffness=0 damping=0",
                  "SixAxisJoint::setMotion - 0 0",
                  "SixAxisJoint::setMotion - 1 0",
                  "SixAxisJoint::setMotion - 2 0",
                  "Joint::setBreakForce - 3.40282e+38 3.40282e+38",
                  "SixAxisJoint::setDriveVelocity - (-0,-0,-0) (0,0,0)",
                  "SixAxisJoint::setDrive - 0 stiffness=0 damping=0 limit=0 flags=0",
                  "SixAxisJoint::setDrive - 1 stiffness=0 damping=0 limit=0 flags=0",
                  "SixAxisJoint::setDrive - 2 stiffness=0 damping=0 limit=0 flags=0",
                  "SixAxisJoint::setDrive - 3 stiffness=0 damping=0 limit=0 flags=0",
                  "SixAxisJoint::setDrive - 4 stiffness=0 damping=0 limit=0 flags=0",
                  "Joint::setConstraintFlag - 8 false",
              }));
}

TEST_F(D6JointDescriptionTest, FieldsBecomeMotionsLimitsAndDrives)
{
    struct Case
    {
        const char* what;
        void (*fill)(D6JointDescription&);
        std::vector<std::string> expected;
    } cases[] = {
        {"twist within 0.0005 locks", [](D6JointDescription& d) { d.m_twistLowerAngle = -0.0004f; d.m_twistUpperAngle = 0.0004f; },
         {"SixAxisJoint::setMotion - 3 0"}},
        {"twist ±1 limits", [](D6JointDescription& d) { d.m_twistLowerAngle = -1.0f; d.m_twistUpperAngle = 1.0f; },
         {"SixAxisJoint::setMotion - 3 1", "SixAxisJoint::setTwistLimit - -1 1 contact=0.0005 stiffness=0 damping=0"}},
        {"automatic twist contact distance",
         [](D6JointDescription& d) {
             d.m_twistLowerAngle = -1.0f;
             d.m_twistUpperAngle = 1.0f;
             d.m_angularContactDistance = -1.0f;
         },
         {"SixAxisJoint::setMotion - 3 1", "SixAxisJoint::setTwistLimit - -1 1 contact=0.1 stiffness=0 damping=0"}},
        {"twist ±3.2 is free", [](D6JointDescription& d) { d.m_twistLowerAngle = -3.2f; d.m_twistUpperAngle = 3.2f; },
         {"SixAxisJoint::setMotion - 3 2"}},
        {"swing Y 3.2 frees swing 1 and clamps the cone", [](D6JointDescription& d) { d.m_swingYAngle = 3.2f; },
         {"SixAxisJoint::setMotion - 4 2",
          "SixAxisJoint::setSwingLimit - 3.14002 0.0005 contact=0.0005 stiffness=0 damping=0"}},
        {"break force 99999 is kept", [](D6JointDescription& d) { d.m_breakForce = 99999.0f; },
         {"Joint::setBreakForce - 99999 99999"}},
        {"break force 100000 never breaks", [](D6JointDescription& d) { d.m_breakForce = 100000.0f; },
         {"Joint::setBreakForce - 3.40282e+38 3.40282e+38"}},
        {"a tiny linear extent limits at 0.001",
         [](D6JointDescription& d) {
             d.m_linearExtent = 0.0002f;
             d.m_yConstrained = 0;
         },
         {"SixAxisJoint::setMotion - 0 1", "SixAxisJoint::setMotion - 1 2", "SixAxisJoint::setMotion - 2 1",
          "SixAxisJoint::setLinearLimit - extent=0.001 contact=0.01 stiffness=0 damping=0 restitution=0"}},
        {"drives: linear velocity negated, angular not",
         [](D6JointDescription& d) {
             d.m_linearDriveVelocity = phys::V3{1, 2, 3};
             d.m_angularDriveVelocity = phys::V3{4, 5, 6};
             d.m_driveDamping[1] = 7.0f;
             d.m_driveForceLimit[1] = 8.0f;
             d.m_twistDriveDamping = 9.0f;
             d.m_twistDriveForceLimit = 10.0f;
             d.m_collisionEnabled = 1;
         },
         {"SixAxisJoint::setDriveVelocity - (-1,-2,-3) (4,5,6)",
          "SixAxisJoint::setDrive - 1 stiffness=0 damping=7 limit=8 flags=0",
          "SixAxisJoint::setDrive - 4 stiffness=0 damping=9 limit=10 flags=0", "Joint::setConstraintFlag - 8 true"}},
    };
    for (const Case& c : cases) {
        D6JointDescription description;
        c.fill(description);
        const std::vector<std::string> calls = applied(description);
        for (const std::string& line : c.expected) {
            EXPECT_NE(std::find(calls.begin(), calls.end(), line), calls.end()) << c.what << ": " << line;
        }
    }
}

TEST_F(D6JointDescriptionTest, TwistRangeQueries)
{
    struct Case
    {
        float lower, upper;
        bool locked, limited, lowerValid, upperValid, rangeValid;
    } cases[] = {
        {0.0f, 0.0f, true, true, true, true, true},
        {1.0f, -1.0f, true, true, true, true, true},
        {-1.0f, 1.0f, false, true, true, true, true},
        {-3.2f, 3.2f, false, false, true, true, true},
        {-6.3f, -1.0f, false, true, false, true, true},
        {1.0f, 6.3f, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        D6JointDescription d;
        d.m_twistLowerAngle = c.lower;
        d.m_twistUpperAngle = c.upper;
        bool lower = false, upper = false, range = false;
        d.getTwistRangeValidity(lower, upper, range);
        EXPECT_EQ(d.isTwistLocked(), c.locked) << c.lower << " " << c.upper;
        EXPECT_EQ(d.isTwistLimited(), c.limited) << c.lower << " " << c.upper;
        EXPECT_EQ(lower, c.lowerValid) << c.lower << " " << c.upper;
        EXPECT_EQ(upper, c.upperValid) << c.lower << " " << c.upper;
        EXPECT_EQ(range, c.rangeValid) << c.lower << " " << c.upper;
    }
}

} // namespace
} // namespace qz::physics::test
