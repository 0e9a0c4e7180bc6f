// The sweep-and-slide controller on the Bullet back end, checked by where characters end up.

#include "platform/phys/Actor.h"
#include "platform/phys/Controller.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/phys/bullet/BulletPhysics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace qz::platform::phys {
namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr float PI = 3.14159265f;
/// The centre of a capsule of radius 0.5 and height 1 resting on the ground: half its
/// height, its radius and the contact offset.
constexpr float STANDING = 1.1f;

class SweepControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sdk = backEnd.createSdk(nullptr, nullptr);
        ASSERT_NE(sdk, nullptr);
        material = sdk->createMaterial(0.5f, 0.5f, 0.0f);
        world = sdk->createWorld(WorldDesc{});
        ASSERT_NE(world, nullptr);
        manager = world->createControllerManager();
        ASSERT_NE(manager, nullptr);
        Actor* plane = sdk->createPlane(V3{0.0f, 1.0f, 0.0f}, 0.0f, *material);
        world->add(*plane);
    }
    void TearDown() override { sdk->release(); }

    Actor* box(const V3& centre, const V3& half, float angleZ = 0.0f)
    {
        const Rot q{0.0f, 0.0f, std::sin(angleZ * 0.5f), std::cos(angleZ * 0.5f)};
        Actor* actor = sdk->createStatic(Pose{q, centre}, BoxGeometry(half), *material, Pose{});
        EXPECT_NE(actor, nullptr);
        world->add(*actor);
        return actor;
    }

    Controller* capsule(const V3& at, float slopeLimit = 0.707f, float stepOffset = 0.5f)
    {
        ControllerDesc desc;
        desc.radius = 0.5f;
        desc.height = 1.0f;
        desc.position = DoubleV3{at.x, at.y, at.z};
        desc.slopeLimit = slopeLimit;
        desc.stepOffset = stepOffset;
        Controller* controller = manager->create(desc);
        EXPECT_NE(controller, nullptr);
        return controller;
    }

    /// Moves by velocity × dt plus gravity's fall for the frames given, stepping the world;
    /// answers the flags of the last move.
    std::uint8_t walk(Controller& controller, const V3& velocity, int frames, const ControllerFilter& filter = {})
    {
        std::uint8_t flags = 0;
        for (int i = 0; i < frames; ++i) {
            flags = controller.move(V3{velocity.x * DT, velocity.y * DT - 0.2f, velocity.z * DT}, 0.0001f, DT,
                                    filter);
            world->simulate(DT);
            world->fetchResults(true);
        }
        return flags;
    }

    bullet::BulletPhysics backEnd;
    Sdk* sdk = nullptr;
    Material* material = nullptr;
    World* world = nullptr;
    ControllerManager* manager = nullptr;
};

TEST_F(SweepControllerTest, StandsOnTheGroundAtItsContactOffsetAndReportsDown)
{
    Controller* c = capsule(V3{0.0f, 3.0f, 0.0f});
    std::uint8_t flags = walk(*c, V3{}, 1);
    EXPECT_EQ(flags, 0);
    EXPECT_NEAR(c->position().y, 2.8, 1e-4); // falling freely
    flags = walk(*c, V3{}, 30);
    EXPECT_EQ(flags, ControllerFlags::Down);
    EXPECT_NEAR(c->position().y, STANDING, 0.01);
    // The kinematic actor follows the controller.
    EXPECT_NEAR(c->actor()->pose().p.y, STANDING, 0.01);
}

TEST_F(SweepControllerTest, ClimbsAStepWithinTheStepOffsetAndStopsAtAHigherOne)
{
    struct Case
    {
        float height;
        bool climbs;
    };
    for (const Case& k : {Case{0.3f, true}, Case{0.7f, false}}) {
        SCOPED_TRACE(k.height);
        box(V3{3.0f, k.height * 0.5f, 10.0f}, V3{1.0f, k.height * 0.5f, 1.0f});
        Controller* c = capsule(V3{0.0f, STANDING, 10.0f});
        walk(*c, V3{3.0f, 0.0f, 0.0f}, 60);
        if (k.climbs) {
            EXPECT_NEAR(c->position().y, STANDING + k.height, 0.02);
            EXPECT_GT(c->position().x, 2.5);
        } else {
            EXPECT_NEAR(c->position().y, STANDING, 0.02);
            EXPECT_NEAR(c->position().x, 2.0 - 0.6, 0.03); // against the step's face
        }
        EXPECT_NEAR(c->position().z, 10.0, 1e-3);
        c->release();
        world->release();
        world = sdk->createWorld(WorldDesc{});
        manager = world->createControllerManager();
        world->add(*sdk->createPlane(V3{0.0f, 1.0f, 0.0f}, 0.0f, *material));
    }
}

struct HitLog : ControllerHitReport
{
    void onShapeHit(Shape& shape, const V3&, const V3& normal, const V3&, float) override
    {
        if (shape.actor() == wall) {
            ++hits;
            lastNormal = normal;
        }
    }
    Actor* wall = nullptr;
    int hits = 0;
    V3 lastNormal;
};

TEST_F(SweepControllerTest, WalkingIntoAWallSlidesAlongItAndReportsTheHit)
{
    HitLog log;
    log.wall = box(V3{3.0f, 2.0f, 0.0f}, V3{1.0f, 2.0f, 20.0f});
    ControllerDesc desc;
    desc.radius = 0.5f;
    desc.height = 1.0f;
    desc.position = DoubleV3{0.0, STANDING, 0.0};
    desc.hitReport = &log;
    Controller* c = manager->create(desc);
    ASSERT_NE(c, nullptr);
    std::uint8_t flags = walk(*c, V3{3.0f, 0.0f, 3.0f}, 60);
    EXPECT_EQ(flags, ControllerFlags::Sides | ControllerFlags::Down);
    EXPECT_NEAR(c->position().x, 2.0 - 0.6, 0.03);
    EXPECT_NEAR(c->position().z, 3.0, 0.05); // the sideways part is kept whole
    EXPECT_NEAR(c->position().y, STANDING, 0.02);
    EXPECT_GT(log.hits, 0);
    EXPECT_NEAR(log.lastNormal.x, -1.0f, 0.01f);
}

TEST_F(SweepControllerTest, SlidesOffASlopeSteeperThanTheLimitAndStandsOnAGentlerOne)
{
    struct Case
    {
        float degrees;
        bool stands;
    };
    // Slope limit 60°: cos 60° = 0.5.
    for (const Case& k : {Case{70.0f, false}, Case{30.0f, true}}) {
        SCOPED_TRACE(k.degrees);
        const float a = k.degrees * PI / 180.0f;
        // A thick slab turned about z: its top face rises towards +x.
        const V3 normal{-std::sin(a), std::cos(a), 0.0f};
        const V3 centre{20.0f, 5.0f, 0.0f};
        Actor* slab = box(centre, V3{10.0f, 1.0f, 5.0f}, a);
        // Start just above the face, over the slab's middle.
        const V3 top{centre.x + normal.x * 1.0f, centre.y + normal.y * 1.0f, 0.0f};
        const V3 at{top.x + normal.x * 1.2f, top.y + normal.y * 1.2f, 0.0f};
        Controller* c = capsule(at, 0.5f, 0.5f);
        walk(*c, V3{}, 5);
        const DoubleV3 settled = c->position();
        const std::uint8_t flags = walk(*c, V3{}, 10);
        if (k.stands) {
            EXPECT_EQ(flags, ControllerFlags::Down);
            EXPECT_NEAR(c->position().x, settled.x, 1e-3);
            EXPECT_NEAR(c->position().y, settled.y, 1e-3);
        } else {
            EXPECT_EQ(flags, ControllerFlags::Sides);
            EXPECT_LT(c->position().x - settled.x, -0.2); // downhill
            EXPECT_LT(c->position().y - settled.y, -1.0);
        }
        c->release();
        slab->release();
    }
}

TEST_F(SweepControllerTest, WalksUpASlopeWithinTheLimitButNotOneSteeper)
{
    struct Case
    {
        float degrees;
        bool climbs;
    };
    for (const Case& k : {Case{30.0f, true}, Case{70.0f, false}}) {
        SCOPED_TRACE(k.degrees);
        const float a = k.degrees * PI / 180.0f;
        // A thin ramp rising towards +x from x = 3 on the ground.
        Actor* ramp = box(V3{3.0f + std::cos(a) * 10.0f, std::sin(a) * 10.0f, 0.0f}, V3{10.0f, 0.01f, 5.0f}, a);
        Controller* c = capsule(V3{0.0f, STANDING, 0.0f}, 0.5f, 0.5f);
        walk(*c, V3{3.0f, 0.0f, 0.0f}, 90);
        if (k.climbs) {
            // 4.5 m walked, 1.5 m of it on the flat.
            EXPECT_GT(c->position().y, STANDING + 0.5);
            EXPECT_GT(c->position().x, 4.0);
        } else {
            EXPECT_LT(c->position().y, STANDING + 0.3);
            EXPECT_LT(c->position().x, 3.0);
        }
        c->release();
        ramp->release();
    }
}

struct PassAll : QueryFilterHook
{
    QueryHitType preFilter(const FilterWords&, Shape&, Actor& actor) override
    {
        ++asked;
        return &actor == ghost ? QueryHitType::None : QueryHitType::Block;
    }
    QueryHitType postFilter(const FilterWords&, Shape&, Actor&) override { return QueryHitType::Block; }
    Actor* ghost = nullptr;
    int asked = 0;
};

TEST_F(SweepControllerTest, AShapeThePreFilterAnswersNoneForDoesNotBlock)
{
    PassAll hook;
    hook.ghost = box(V3{3.0f, 2.0f, 0.0f}, V3{1.0f, 2.0f, 5.0f});
    Controller* c = capsule(V3{0.0f, STANDING, 0.0f});
    ControllerFilter filter;
    filter.flags = QueryFlags::Static | QueryFlags::Dynamic | QueryFlags::PreFilter;
    filter.hook = &hook;
    walk(*c, V3{6.0f, 0.0f, 0.0f}, 60, filter);
    EXPECT_NEAR(c->position().x, 6.0, 0.02);
    EXPECT_GT(hook.asked, 0);
    // Without the hook the same wall stops the walk.
    Controller* d = capsule(V3{0.0f, STANDING, 0.0f});
    walk(*d, V3{6.0f, 0.0f, 0.0f}, 60);
    EXPECT_NEAR(d->position().x, 2.0 - 0.6, 0.03);
}

TEST_F(SweepControllerTest, CeilingStopsAJumpWithUp)
{
    box(V3{0.0f, 3.0f, 0.0f}, V3{2.0f, 0.25f, 2.0f}); // underside at 2.75
    Controller* c = capsule(V3{0.0f, STANDING, 0.0f});
    const std::uint8_t flags = c->move(V3{0.0f, 1.0f, 0.0f}, 0.0001f, DT, ControllerFilter{});
    EXPECT_EQ(flags, ControllerFlags::Up);
    EXPECT_NEAR(c->position().y, 2.75 - 1.1, 0.01);
}

TEST_F(SweepControllerTest, UpDirectionTurnsTheShapeAndTheGround)
{
    // A wall at x = −20 becomes the ground once up is +x.
    world->add(*sdk->createPlane(V3{1.0f, 0.0f, 0.0f}, 20.0f, *material));
    Controller* c = capsule(V3{-15.0f, 5.0f, 0.0f});
    c->setUpDirection(V3{0.0f, 0.0f, 0.0f}); // ignored
    c->setUpDirection(V3{2.0f, 0.0f, 0.0f});
    std::uint8_t flags = 0;
    for (int i = 0; i < 40; ++i) {
        flags = c->move(V3{-0.2f, 0.0f, 0.0f}, 0.0001f, DT, ControllerFilter{});
    }
    EXPECT_EQ(flags, ControllerFlags::Down);
    EXPECT_NEAR(c->position().x, -20.0 + STANDING, 0.01);
    EXPECT_NEAR(c->position().y, 5.0, 1e-4);
    // The capsule stands along x: its axis maps from its local x onto up.
    const V3 axis = rotate(c->actor()->pose().q, V3{1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(axis.x, 1.0f, 1e-4f);
    // A move that is not finite does nothing.
    EXPECT_EQ(c->move(V3{NAN, 0.0f, 0.0f}, 0.0f, DT, ControllerFilter{}), 0);
    EXPECT_NEAR(c->position().x, -20.0 + STANDING, 0.01);
}

TEST_F(SweepControllerTest, StepOffsetZeroClimbsNothing)
{
    box(V3{3.0f, 0.15f, 0.0f}, V3{1.0f, 0.15f, 1.0f});
    Controller* c = capsule(V3{0.0f, STANDING, 0.0f});
    c->setStepOffset(0.0f);
    walk(*c, V3{3.0f, 0.0f, 0.0f}, 60);
    EXPECT_NEAR(c->position().y, STANDING, 0.02);
    EXPECT_LT(c->position().x, 2.0);
}

TEST_F(SweepControllerTest, AReleasedManagerEndsItsControllersAndTheirActors)
{
    capsule(V3{0.0f, STANDING, 0.0f});
    capsule(V3{3.0f, STANDING, 0.0f});
    EXPECT_EQ(world->actorCount(0xFF), 3u); // the ground and the two characters
    manager->release();
    EXPECT_EQ(world->actorCount(0xFF), 1u);
    manager = world->createControllerManager();
    ASSERT_NE(manager, nullptr);
    capsule(V3{0.0f, STANDING, 0.0f})->release();
    EXPECT_EQ(world->actorCount(0xFF), 1u);
}

TEST_F(SweepControllerTest, BoxControllersTeleportingAndReleasingWithTheWorld)
{
    ControllerDesc desc;
    desc.kind = ControllerDesc::Kind::Box;
    desc.halfExtents = V3{0.5f, 1.0f, 0.25f};
    desc.position = DoubleV3{0.0, 5.0, 0.0};
    Controller* c = manager->create(desc);
    ASSERT_NE(c, nullptr);
    walk(*c, V3{}, 40);
    EXPECT_NEAR(c->position().y, 1.1, 0.01);
    // A teleport after a move, before the step: the step leaves the actor where it was sent.
    c->move(V3{0.5f, 0.0f, 0.0f}, 0.0001f, DT, ControllerFilter{});
    EXPECT_TRUE(c->setPosition(DoubleV3{4.0, 7.0, 1.0}));
    EXPECT_NEAR(c->actor()->pose().p.x, 4.0f, 1e-5f);
    world->simulate(DT);
    world->fetchResults(true);
    EXPECT_NEAR(c->actor()->pose().p.x, 4.0f, 1e-4f);
    EXPECT_NEAR(c->actor()->pose().p.y, 7.0f, 1e-4f);
    EXPECT_FALSE(c->setPosition(DoubleV3{NAN, 0.0, 0.0}));
    desc.halfExtents = V3{0.0f, 1.0f, 1.0f};
    EXPECT_EQ(manager->create(desc), nullptr);
    // The world ends its managers and their controllers first (no leak under the sanitisers).
    capsule(V3{5.0f, 5.0f, 5.0f});
    world->release();
    world = nullptr;
}

} // namespace
} // namespace qz::platform::phys
