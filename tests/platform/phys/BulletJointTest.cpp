// The Bullet back end's six-axis joint, checked against physical outcomes with tolerances.

#include "platform/phys/Actor.h"
#include "platform/phys/Joint.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/phys/bullet/BulletPhysics.h"
#include "platform/phys/bullet/SixAxisConstraint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace qz::platform::phys {
namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr float BIG = std::numeric_limits<float>::max();

struct BreakEvents : WorldEvents
{
    void onContact(const ContactHeader&, const ContactPair*, std::uint32_t) override {}
    void onTrigger(const TriggerPair*, std::uint32_t) override {}
    void onBreak(Joint* const* joints, std::uint32_t count) override { broken.insert(broken.end(), joints, joints + count); }
    void onWake(Actor* const*, std::uint32_t) override {}
    void onSleep(Actor* const*, std::uint32_t) override {}
    std::vector<Joint*> broken;
};

float length(const V3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

V3 minus(const V3& a, const V3& b)
{
    return V3{a.x - b.x, a.y - b.y, a.z - b.z};
}

/// The twist and swing of a body's rotation against the world's frame.
void twistAndSwing(const Rot& r, float& twist, float& swingY, float& swingZ)
{
    btScalar t = 0;
    btVector3 s;
    bullet::SixAxisConstraint::decompose(btQuaternion(r.x, r.y, r.z, r.w), t, s);
    twist = float(t);
    swingY = float(s.y());
    swingZ = float(s.z());
}

class BulletJointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sdk = backEnd.createSdk(nullptr, nullptr);
        ASSERT_NE(sdk, nullptr);
        material = sdk->createMaterial(0.5f, 0.5f, 0.0f);
        WorldDesc desc;
        desc.gravity = V3{0, -10, 0};
        desc.events = &events;
        world = sdk->createWorld(desc);
        ASSERT_NE(world, nullptr);
    }
    void TearDown() override { sdk->release(); }

    /// A 1 m box of the given mass at p.
    Body* box(const V3& p, float mass = 1.0f)
    {
        Body* body = sdk->createDynamic(Pose{Rot{}, p}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), *material, mass, Pose{});
        EXPECT_NE(body, nullptr);
        world->add(*body);
        return body;
    }
    /// A joint from the world at the body's place to the body's centre.
    SixAxisJoint* hang(Body& body)
    {
        SixAxisJoint* joint = sdk->createSixAxisJoint(nullptr, body.pose(), &body, Pose{});
        EXPECT_NE(joint, nullptr);
        return joint;
    }
    void step()
    {
        world->simulate(DT);
        ASSERT_TRUE(world->fetchResults(true));
    }
    void run(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            step();
        }
    }

    bullet::BulletPhysics backEnd;
    Sdk* sdk = nullptr;
    Material* material = nullptr;
    World* world = nullptr;
    BreakEvents events;
};

TEST_F(BulletJointTest, AllLockedDriftsUnderAMillimetre)
{
    // A 3 kg box held by the world at a point one metre to its side, spun to start with:
    // every axis is locked by default.
    Body* body = box(V3{1, 5, 0}, 3.0f);
    SixAxisJoint* joint = sdk->createSixAxisJoint(nullptr, Pose{Rot{}, V3{0, 5, 0}}, body, Pose{Rot{}, V3{-1, 0, 0}});
    ASSERT_NE(joint, nullptr);
    for (int axis = 0; axis < 6; ++axis) {
        EXPECT_EQ(joint->motion(JointAxis(axis)), Motion::Locked);
    }
    EXPECT_EQ(world->constraintCount(), 1u);
    body->setAngularVelocity(V3{0, 3, 2}, true);
    float worst = 0;
    for (int i = 0; i < 600; ++i) {
        step();
        worst = std::max(worst, length(minus(body->pose().p, V3{1, 5, 0})));
    }
    EXPECT_LT(worst, 1e-3f);
    float twist = 0, swingY = 0, swingZ = 0;
    twistAndSwing(body->pose().q, twist, swingY, swingZ);
    EXPECT_LT(std::fabs(twist) + std::fabs(swingY) + std::fabs(swingZ), 1e-3f);
}

TEST_F(BulletJointTest, AngularLimitsHoldAgainstATorque)
{
    // Twist ±0.5 about x; an elliptical swing cone of 0.3 about y and 0.6 about z.
    struct Case
    {
        JointAxis limited[2];
        V3 torque;
    } cases[] = {
        {{JointAxis::Twist, JointAxis::Twist}, V3{40, 0, 0}},
        {{JointAxis::Twist, JointAxis::Twist}, V3{-40, 0, 0}},
        {{JointAxis::Swing1, JointAxis::Swing2}, V3{0, 40, 0}},
        {{JointAxis::Swing1, JointAxis::Swing2}, V3{0, 0, -40}},
        {{JointAxis::Swing1, JointAxis::Swing2}, V3{0, 30, 30}},
    };
    for (const Case& c : cases) {
        world->setGravity(V3{0, 0, 0});
        Body* body = box(V3{0, 5, 0});
        SixAxisJoint* joint = hang(*body);
        for (JointAxis axis : c.limited) {
            joint->setMotion(axis, Motion::Limited);
        }
        joint->setTwistLimit(AngularLimitPair{-0.5f, 0.5f, 0.2f});
        joint->setSwingLimit(LimitCone{0.3f, 0.6f, 0.2f});
        float reached = 0;
        for (int i = 0; i < 240; ++i) {
            body->addTorque(c.torque, ForceMode::Force, true);
            step();
            float twist = 0, y = 0, z = 0;
            twistAndSwing(body->pose().q, twist, y, z);
            if (c.limited[0] == JointAxis::Twist) {
                ASSERT_LT(std::fabs(twist), 0.5f + 0.02f) << i;
                ASSERT_LT(std::fabs(y) + std::fabs(z), 0.01f);
                reached = std::max(reached, std::fabs(twist) / 0.5f);
            } else {
                const float ellipse = std::sqrt((y / 0.3f) * (y / 0.3f) + (z / 0.6f) * (z / 0.6f));
                ASSERT_LT(ellipse, 1.05f) << i;
                ASSERT_LT(std::fabs(twist), 0.01f);
                reached = std::max(reached, ellipse);
            }
        }
        EXPECT_GT(reached, 0.95f) << c.torque.x << c.torque.y << c.torque.z;
        joint->release();
        body->release();
    }
}

TEST_F(BulletJointTest, LimitedLinearAxesKeepWithinASphere)
{
    // Pushed sideways while gravity pulls: the body goes out to the sphere's edge and stays on it.
    Body* body = box(V3{0, 5, 0});
    SixAxisJoint* joint = hang(*body);
    for (JointAxis axis : {JointAxis::X, JointAxis::Y, JointAxis::Z}) {
        joint->setMotion(axis, Motion::Limited);
    }
    joint->setLinearLimit(LinearLimit{0.5f, 0.05f});
    float farthest = 0;
    for (int i = 0; i < 240; ++i) {
        body->addForce(V3{10, 0, 5}, ForceMode::Force, true);
        step();
        farthest = std::max(farthest, length(minus(body->pose().p, V3{0, 5, 0})));
    }
    EXPECT_LT(farthest, 0.5f + 5e-3f);
    EXPECT_NEAR(length(minus(body->pose().p, V3{0, 5, 0})), 0.5f, 5e-3f);
    EXPECT_GT(body->pose().p.x, 0.2f);
    EXPECT_LT(body->pose().p.y, 5.0f - 0.2f);
}

TEST_F(BulletJointTest, ADriveNeverPassesItsImpulseBound)
{
    world->setGravity(V3{0, 0, 0});
    struct Case
    {
        float forceLimit;
        bool asForce;
    } cases[] = {{0.5f, false}, {30.0f, true}};
    for (const Case& c : cases) {
        Body* body = box(V3{0, 5, 0}, 2.0f);
        SixAxisJoint* joint = hang(*body);
        joint->setMotion(JointAxis::X, Motion::Free);
        joint->setDrive(DriveAxis::X, Drive{0.0f, 1000.0f, c.forceLimit, 0});
        joint->setConstraintFlag(ConstraintFlags::DriveLimitsAsForces, c.asForce);
        joint->setDriveVelocity(V3{5, 0, 0}, V3{});
        float last = 0;
        for (int i = 0; i < 60; ++i) {
            step();
            const float v = body->linearVelocity().x;
            // 0.5 N·s a step on 2 kg: at most 0.25 m/s more each step.
            ASSERT_LE(v - last, 0.25f + 1e-3f) << i << " " << c.asForce;
            ASSERT_GE(v - last, -1e-3f) << i;
            last = v;
        }
        EXPECT_NEAR(last, 5.0f, 0.05f);
        EXPECT_NEAR(body->pose().p.y, 5.0f, 1e-3f);
        joint->release();
        body->release();
    }
}

TEST_F(BulletJointTest, AngularDrivesTurnAtTheirVelocity)
{
    world->setGravity(V3{0, 0, 0});
    struct Case
    {
        JointAxis freed;
        DriveAxis drive;
        V3 velocity;
    } cases[] = {
        {JointAxis::Twist, DriveAxis::Twist, V3{2, 0, 0}},
        {JointAxis::Swing1, DriveAxis::Swing, V3{0, -1.5f, 0}},
    };
    for (const Case& c : cases) {
        Body* body = box(V3{0, 5, 0});
        SixAxisJoint* joint = hang(*body);
        joint->setMotion(c.freed, Motion::Free);
        joint->setDrive(c.drive, Drive{0.0f, 1000.0f, BIG, 0});
        joint->setDriveVelocity(V3{}, c.velocity);
        run(30);
        const V3 w = body->angularVelocity();
        EXPECT_NEAR(w.x, c.velocity.x, 0.02f);
        EXPECT_NEAR(w.y, c.velocity.y, 0.02f);
        EXPECT_NEAR(w.z, 0.0f, 0.02f);
        joint->release();
        body->release();
    }
}

TEST_F(BulletJointTest, ABreakIsReportedOnceAfterTheStep)
{
    // 2 kg under 10 m/s² pulls 20 N: a 10 N joint breaks, a 30 N one holds.
    Body* weak = box(V3{0, 5, 0}, 2.0f);
    Body* strong = box(V3{5, 5, 0}, 2.0f);
    SixAxisJoint* breaks = hang(*weak);
    SixAxisJoint* holds = hang(*strong);
    breaks->setBreakForce(10.0f, BIG);
    holds->setBreakForce(30.0f, BIG);
    world->simulate(DT);
    EXPECT_TRUE(events.broken.empty());
    ASSERT_TRUE(world->fetchResults(true));
    ASSERT_EQ(events.broken.size(), 1u);
    EXPECT_EQ(events.broken[0], breaks);
    EXPECT_NE(breaks->constraintFlags() & ConstraintFlags::Broken, 0);
    EXPECT_EQ(holds->constraintFlags() & ConstraintFlags::Broken, 0);
    run(60);
    EXPECT_EQ(events.broken.size(), 1u);
    EXPECT_LT(weak->pose().p.y, 4.0f);
    EXPECT_NEAR(strong->pose().p.y, 5.0f, 1e-3f);
}

TEST_F(BulletJointTest, FramesStayOnTheActorWhenItsCentreOfMassMoves)
{
    Body* body = box(V3{0, 5, 0});
    SixAxisJoint* joint = hang(*body);
    ASSERT_NE(joint, nullptr);
    // A second box 2 along x moves the centre of mass to (1, 0, 0).
    ASSERT_NE(body->createShape(BoxGeometry(V3{0.5f, 0.5f, 0.5f}), *material, ShapeFlags::Simulation), nullptr);
    Shape* shapes[2] = {};
    ASSERT_EQ(body->shapes(shapes, 2), 2u);
    shapes[1]->setLocalPose(Pose{Rot{}, V3{2, 0, 0}});
    ASSERT_TRUE(body->setMassAndUpdateInertia(1.0f));
    ASSERT_NEAR(body->centreOfMassPose().p.x, 1.0f, 1e-4f);
    run(120);
    EXPECT_LT(length(minus(body->pose().p, V3{0, 5, 0})), 1e-3f);
}

TEST_F(BulletJointTest, JointsFollowTheirActorsInAndOutOfWorlds)
{
    Body* body = sdk->createDynamic(Pose{Rot{}, V3{0, 5, 0}}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), *material, 1.0f,
                                    Pose{});
    SixAxisJoint* joint = hang(*body);
    EXPECT_EQ(world->constraintCount(), 0u);
    world->add(*body);
    EXPECT_EQ(world->constraintCount(), 1u);
    Joint* listed = nullptr;
    EXPECT_EQ(world->constraints(&listed, 1), 1u);
    EXPECT_EQ(listed, joint);
    run(30);
    EXPECT_NEAR(body->pose().p.y, 5.0f, 1e-3f);
    // The body ends first: the joint lets go of it and holds nothing.
    body->release();
    EXPECT_EQ(world->constraintCount(), 0u);
    Actor* ends[2] = {};
    joint->actors(ends[0], ends[1]);
    EXPECT_EQ(ends[1], nullptr);
    run(2);
    // New actors put it back in their world.
    Body* next = box(V3{2, 5, 0});
    joint->setActors(nullptr, next);
    EXPECT_EQ(world->constraintCount(), 1u);
    run(30);
    EXPECT_NEAR(next->pose().p.y, 5.0f, 1e-2f);
    joint->release();
    EXPECT_EQ(world->constraintCount(), 0u);
    EXPECT_EQ(sdk->createSixAxisJoint(next, Pose{}, next, Pose{}), nullptr);
    EXPECT_EQ(sdk->createSixAxisJoint(nullptr, Pose{Rot{}, V3{std::nanf(""), 0, 0}}, next, Pose{}), nullptr);
    EXPECT_EQ(world->constraintCount(), 0u);
}

} // namespace
} // namespace qz::platform::phys
