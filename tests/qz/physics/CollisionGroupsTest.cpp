#include "qz/physics/CollisionGroups.h"

#include "platform/phys/Actor.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/phys/bullet/BulletPhysics.h"
#include "qz/physics/IgnoredPairs.h"
#include "qz/physics/PhysicsActor.h"
#include "qz/physics/PhysicsBoxGeometry.h"
#include "qz/physics/PhysicsMaterialHandle.h"
#include "qz/physics/PhysicsSceneHandle.h"
#include "qz/physics/PhysicsShape.h"
#include "qz/physics/PhysicsSphereGeometry.h"

#include "PhysicsWrapperWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qz::physics::test {
namespace {

namespace FilterResult = phys::FilterResult;

phys::FilterObject object(std::uint32_t group, std::uint32_t attributes = 0, std::uint32_t options = 0,
                          std::uint32_t maskLow = 1, std::uint32_t maskHigh = 0)
{
    return phys::FilterObject{attributes, phys::FilterWords{group, options, maskLow, maskHigh}};
}

/// Tables where groups 1 and 2 collide without reports, 1 and 3 with report value 1, 1 and
/// 4 with report value 2; nothing else collides.
class PairFlagsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (std::uint32_t other : {2u, 3u, 4u})
        {
            tables.setCollision(1, other, 1);
            tables.setCollision(other, 1, 1);
        }
        tables.setContactReport(1, 3, 1);
        tables.setContactReport(1, 4, 2);
        tables.buildPairFlagTable(table);
    }

    /// The shader's result and pair flags for (a, b).
    std::pair<std::uint16_t, std::uint16_t> shade(const phys::FilterObject& a, const phys::FilterObject& b) const
    {
        std::uint16_t flags = 0xFFFF;
        const std::uint16_t result = simulationFilterShader(a, b, flags, &table, sizeof table);
        return {result, flags};
    }

    CollisionGroupTables tables;
    PairFlagTable table;
};

TEST_F(PairFlagsTest, TablesBecomePairFlags)
{
    EXPECT_EQ(table.flags[1][2], 0x401);
    EXPECT_EQ(table.flags[1][3], 0x60D);
    EXPECT_EQ(table.flags[1][4], 0x60D);
    EXPECT_EQ(table.flags[2][1], 0x401);
    EXPECT_EQ(table.flags[2][3], 0);
    EXPECT_EQ(tables.getGroupCollisionMask(1), 0b11100u);
}

TEST_F(PairFlagsTest, TheShaderTurnsGroupsKindsAndOptionsIntoPairFlags)
{
    constexpr std::uint32_t kinematic = phys::FilterAttributes::Kinematic;
    constexpr std::uint32_t trigger = phys::FilterAttributes::Trigger;
    struct Case
    {
        const char* what;
        phys::FilterObject a;
        phys::FilterObject b;
        std::uint16_t result;
        std::uint16_t flags;
    };
    const Case cases[] = {
        {"collide", object(1), object(2), FilterResult::Default, 0x401},
        {"report 1", object(1), object(3), FilterResult::Default, 0x60D},
        {"report 2", object(1), object(4), FilterResult::Default, 0x60D},
        {"kinematic pair with report", object(1, kinematic), object(3, kinematic), FilterResult::Default, 0x20C},
        {"kinematic pair without report", object(1, kinematic), object(2, kinematic), FilterResult::Suppress, 0xFFFF},
        {"one kinematic", object(1, kinematic), object(2), FilterResult::Default, 0x401},
        {"trigger", object(1, trigger), object(2), FilterResult::Default, 0x14},
        {"trigger of groups that do not collide", object(2, trigger), object(3), FilterResult::Suppress, 0xFFFF},
        {"groups that do not collide", object(2), object(3), FilterResult::Suppress, 0xFFFF},
        {"no shared mask bit", object(1, 0, 0, 1), object(2, 0, 0, 2), FilterResult::Suppress, 0xFFFF},
        {"shared high mask bit", object(1, 0, 0, 1, 4), object(2, 0, 0, 2, 4), FilterResult::Default, 0x401},
        {"modify contacts", object(1, 0, PairOptions::ModifyContacts), object(2), FilterResult::Default, 0x403},
        {"ignored-pair check", object(1), object(2, 0, PairOptions::CheckIgnoredPairs), FilterResult::Callback, 0x401},
        {"group out of range", object(40), object(1), FilterResult::Suppress, 0xFFFF},
    };
    for (const Case& c : cases)
    {
        const auto [result, flags] = shade(c.a, c.b);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(flags, c.flags) << c.what;
    }
}

/// Bodies with handles in a Recording world.
class IgnoredPairsTest : public PhysicsWrapperWorld
{
protected:
    void SetUp() override
    {
        PhysicsWrapperWorld::SetUp();
        for (std::uint32_t i = 0; i < 3; ++i)
        {
            bodies[i] = dynamicBox();
            bodies[i]->setOwner(0x01000010u + i);
        }
        // Ordered by address, as the pairs are kept.
        std::sort(std::begin(bodies), std::end(bodies), std::less<PhysicsActor*>());
    }

    void TearDown() override
    {
        for (PhysicsActor* body : bodies)
            body->release();
        PhysicsWrapperWorld::TearDown();
    }

    std::uint32_t checkBit(PhysicsActor& actor) const
    {
        PhysicsShape* shape = nullptr;
        actor.getShapes(&shape, 1);
        return shape->getPxShape()->simulationFilter().w1 & PairOptions::CheckIgnoredPairs;
    }

    IgnoredPairs pairs;
    PhysicsActor* bodies[3] = {};
};

TEST_F(IgnoredPairsTest, APairIsKeptOnceUnderTheLowerBody)
{
    PhysicsActor& low = *bodies[0];
    PhysicsActor& high = *bodies[1];
    pairs.setIgnorePair(&low, &high, false);
    pairs.setIgnorePair(&high, &low, false);
    EXPECT_EQ(pairs.getPairCount(&low, &high), 1u);
    EXPECT_FALSE(pairs.shouldCollide(&high, &low));
    EXPECT_NE(checkBit(low), 0u);
    EXPECT_EQ(checkBit(high), 0u);

    pairs.setIgnorePair(&high, &low, true);
    EXPECT_EQ(pairs.getPairCount(&low, &high), 0u);
    EXPECT_TRUE(pairs.shouldCollide(&low, &high));
    EXPECT_EQ(checkBit(low), 0u);
}

TEST_F(IgnoredPairsTest, RestoringOnePairKeepsTheOtherPartnersIgnored)
{
    PhysicsActor& low = *bodies[0];
    pairs.setIgnorePair(&low, bodies[1], false);
    pairs.setIgnorePair(&low, bodies[2], false);
    pairs.setIgnorePair(&low, bodies[1], true);
    EXPECT_TRUE(pairs.shouldCollide(&low, bodies[1]));
    EXPECT_FALSE(pairs.shouldCollide(&low, bodies[2]));
    EXPECT_NE(checkBit(low), 0u);
    pairs.setIgnorePair(bodies[2], &low, true);
    EXPECT_EQ(checkBit(low), 0u);
}

TEST_F(IgnoredPairsTest, RequestsWithoutBodiesOrHandlesAreDropped)
{
    pairs.setIgnorePair(bodies[0], nullptr, false);
    bodies[2]->setOwner(0);
    pairs.setIgnorePair(bodies[0], bodies[2], false);
    EXPECT_EQ(pairs.getPairCount(bodies[0], bodies[1]), 0u);
    EXPECT_TRUE(pairs.shouldCollide(bodies[0], bodies[2]));
    EXPECT_EQ(checkBit(*bodies[0]), 0u);
}

TEST_F(IgnoredPairsTest, AStepReadsTheSnapshotAndRecordsGoAtTheNextStep)
{
    pairs.setIgnorePair(bodies[0], bodies[1], false);
    pairs.beginStep();
    pairs.setIgnorePair(bodies[0], bodies[1], true);
    pairs.setIgnorePair(bodies[0], bodies[2], false);
    EXPECT_FALSE(pairs.shouldCollide(bodies[0], bodies[1]));
    EXPECT_TRUE(pairs.shouldCollide(bodies[0], bodies[2]));
    pairs.endStep();
    EXPECT_TRUE(pairs.shouldCollide(bodies[0], bodies[1]));
    EXPECT_FALSE(pairs.shouldCollide(bodies[0], bodies[2]));

    // The body left: its record stays for the step that may still run, and goes after.
    pairs.removeBody(bodies[0]->getOwner());
    EXPECT_FALSE(pairs.shouldCollide(bodies[0], bodies[2]));
    pairs.beginStep();
    EXPECT_TRUE(pairs.shouldCollide(bodies[0], bodies[2]));
    pairs.endStep();
}

/// The module's tables, shader and ignored pairs over the Bullet back end.
TEST(CollisionGroupsBulletTest, GroupsAndIgnoredPairsDecideWhatCollides)
{
    phys::bullet::BulletPhysics bullet;
    phys::Sdk* sdk = bullet.createSdk(nullptr, nullptr);
    ASSERT_NE(sdk, nullptr);
    CollisionGroupTables tables;
    tables.setCollision(3, 5, 1);
    tables.setCollision(5, 3, 1);
    PairFlagTable table;
    tables.buildPairFlagTable(table);
    IgnoredPairs pairs;
    SimulationFilterCallback callback(pairs);
    phys::WorldDesc desc;
    desc.filterShader = &simulationFilterShader;
    desc.constantBlock = &table;
    desc.constantBlockSize = sizeof table;
    desc.pairCallback = &callback;
    phys::World* world = sdk->createWorld(desc);
    ASSERT_NE(world, nullptr);
    {
        PhysicsSceneHandle scene(world);
        PhysicsMaterialHandle* material = PhysicsMaterialHandle::create(&scene, 0.5f, 0.5f, 0.0f);
        PhysicsBoxGeometry slab(phys::V3{1.0f, 0.5f, 1.0f});
        PhysicsSphereGeometry ball(0.5f);
        std::uint32_t nextHandle = 1;
        std::vector<PhysicsActor*> actors;
        auto make = [&](bool dynamic, float x, float y, std::uint32_t group) {
            phys::Pose pose;
            pose.p = phys::V3{x, y, 0.0f};
            PhysicsActor* actor = dynamic
                                      ? PhysicsActor::createDynamic(&scene, pose, &ball, material, 1.0f, phys::Pose{})
                                      : PhysicsActor::createStatic(&scene, pose, &slab, material, phys::Pose{});
            actor->setOwner(nextHandle++);
            setActorFilterData(*actor, group, GroupsMask{});
            scene.addActor(*actor);
            actors.push_back(actor);
            return actor;
        };
        make(false, 0.0f, 0.0f, 4);
        PhysicsActor* slabFive = make(false, 10.0f, 0.0f, 5);
        PhysicsActor* ignoringSlab = make(false, 20.0f, 0.0f, 5);
        PhysicsActor* throughFour = make(true, 0.0f, 2.0f, 3);
        PhysicsActor* onFive = make(true, 10.0f, 2.0f, 3);
        PhysicsActor* ignored = make(true, 20.0f, 2.0f, 3);
        // Group 3 does not collide with itself: the two balls share the place.
        PhysicsActor* besideIgnored = make(true, 20.0f, 2.0f, 3);
        pairs.setIgnorePair(ignored, ignoringSlab, false);
        (void)slabFive;
        for (int step = 0; step < 120; ++step)
        {
            pairs.beginStep();
            world->simulate(1.0f / 60.0f);
            world->fetchResults(true);
            pairs.endStep();
        }
        EXPECT_LT(throughFour->getPxActor()->pose().p.y, -2.0f);
        EXPECT_NEAR(onFive->getPxActor()->pose().p.y, 1.0f, 0.05f);
        EXPECT_LT(ignored->getPxActor()->pose().p.y, -2.0f);
        EXPECT_NEAR(besideIgnored->getPxActor()->pose().p.y, 1.0f, 0.05f);
        for (PhysicsActor* actor : actors)
            actor->release();
        material->release();
    }
    world->release();
    sdk->release();
}

} // namespace
} // namespace qz::physics::test
