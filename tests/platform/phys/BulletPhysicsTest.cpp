// The Bullet back end, checked against physical outcomes with tolerances.

#include "platform/phys/Actor.h"
#include "platform/phys/MemoryStreams.h"
#include "platform/phys/RotationBoundary.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/phys/bullet/BulletPhysics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace qz::platform::phys {
namespace {

constexpr float DT = 1.0f / 60.0f;

/// The game's shader in small: a 32 × 32 table of pair flags in the constant block, triggers
/// report found and lost, two kinematic shapes are not solved, groups masks must share a bit
/// and word 1 asks for contact modification (2) and the pair callback (4).
std::uint16_t tableShader(const FilterObject& a, const FilterObject& b, std::uint16_t& pairFlags, const void* block,
                          std::uint32_t size)
{
    std::uint16_t flags = 0;
    const std::uint32_t at = (a.words.w0 % 32) * 32 + (b.words.w0 % 32);
    if (block != nullptr && size >= (at + 1) * 2) {
        std::memcpy(&flags, static_cast<const std::uint8_t*>(block) + at * 2, 2);
    }
    if (((a.attributes | b.attributes) & FilterAttributes::Trigger) != 0) {
        if (flags == 0) {
            return FilterResult::Suppress;
        }
        pairFlags = PairFlags::TouchFound | PairFlags::TouchLost;
        return FilterResult::Default;
    }
    if ((a.attributes & b.attributes & FilterAttributes::Kinematic) != 0) {
        flags &= 0xFBFE;
    }
    if (flags == 0 || ((a.words.w2 & b.words.w2) | (a.words.w3 & b.words.w3)) == 0) {
        return FilterResult::Suppress;
    }
    const std::uint32_t options = a.words.w1 | b.words.w1;
    pairFlags = std::uint16_t(flags | (options & 2u));
    return std::uint16_t(options & 4u);
}

/// Runs each task on a thread of its own, as the engine's scheduler would on a worker.
class ThreadDispatcher : public TaskDispatcher
{
public:
    ~ThreadDispatcher() override
    {
        for (std::thread& t : threads_) {
            t.join();
        }
    }
    std::uint32_t workerCount() const override { return 1; }
    void submit(Task& task) override
    {
        threads_.emplace_back([&task] {
            task.run();
            task.release();
        });
    }

private:
    std::vector<std::thread> threads_;
};

struct Events : WorldEvents
{
    struct Contact
    {
        Shape* shape0;
        Shape* shape1;
        std::uint16_t events;
        std::vector<ContactPoint> points;
    };
    void onContact(const ContactHeader&, const ContactPair* pairs, std::uint32_t count) override
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            contacts.push_back(Contact{pairs[i].shape0, pairs[i].shape1, pairs[i].events,
                                       std::vector<ContactPoint>(pairs[i].points, pairs[i].points + pairs[i].pointCount)});
        }
    }
    void onTrigger(const TriggerPair* pairs, std::uint32_t count) override
    {
        triggers.insert(triggers.end(), pairs, pairs + count);
    }
    void onBreak(Joint* const*, std::uint32_t) override {}
    void onWake(Actor* const*, std::uint32_t count) override { wakes += count; }
    void onSleep(Actor* const*, std::uint32_t count) override { sleeps += count; }

    std::vector<Contact> contacts;
    std::vector<TriggerPair> triggers;
    std::uint32_t wakes = 0;
    std::uint32_t sleeps = 0;
};

struct Errors : ErrorSink
{
    void report(int code, const char* text, const char*, int) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(std::to_string(code) + " " + text);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

class BulletPhysicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sdk = backEnd.createSdk(&errors, dispatcher);
        ASSERT_NE(sdk, nullptr);
        material = sdk->createMaterial(0.5f, 0.5f, 0.0f);
        ASSERT_NE(material, nullptr);
    }
    void TearDown() override { sdk->release(); }

    /// Groups a and b collide (with reports when asked).
    void collide(std::uint32_t a, std::uint32_t b, bool report = false)
    {
        const std::uint16_t flags = report ? 0x60D : 0x401;
        table[a * 32 + b] = flags;
        table[b * 32 + a] = flags;
    }

    World* makeWorld()
    {
        WorldDesc desc;
        desc.filterShader = tableShader;
        desc.constantBlock = table;
        desc.constantBlockSize = sizeof table;
        desc.events = &events;
        desc.pairCallback = pairCallback;
        world = sdk->createWorld(desc);
        return world;
    }

    static void setGroup(Actor& actor, std::uint32_t group, std::uint32_t mask = 1, std::uint32_t options = 0)
    {
        Shape* shapes[8];
        const std::uint32_t n = actor.shapes(shapes, 8);
        for (std::uint32_t i = 0; i < n; ++i) {
            shapes[i]->setSimulationFilter(FilterWords{group, options, mask, 0});
            shapes[i]->setQueryFilter(FilterWords{1u << group, options, mask, 0});
        }
    }

    Body* dynamicAt(const V3& p, const Geometry& g, std::uint32_t group, float density = 1.0f)
    {
        Body* body = sdk->createDynamic(Pose{Rot{}, p}, g, *material, density, Pose{});
        EXPECT_NE(body, nullptr);
        setGroup(*body, group);
        world->add(*body);
        return body;
    }

    Actor* staticAt(const V3& p, const Geometry& g, std::uint32_t group)
    {
        Actor* actor = sdk->createStatic(Pose{Rot{}, p}, g, *material, Pose{});
        EXPECT_NE(actor, nullptr);
        setGroup(*actor, group);
        world->add(*actor);
        return actor;
    }

    Actor* ground(std::uint32_t group)
    {
        Actor* plane = sdk->createPlane(V3{0.0f, 1.0f, 0.0f}, 0.0f, *material);
        EXPECT_NE(plane, nullptr);
        setGroup(*plane, group);
        world->add(*plane);
        return plane;
    }

    void run(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            world->simulate(DT);
            ASSERT_TRUE(world->fetchResults(true));
        }
    }

    bullet::BulletPhysics backEnd;
    Errors errors;
    TaskDispatcher* dispatcher = nullptr;
    PairCallback* pairCallback = nullptr;
    Sdk* sdk = nullptr;
    Material* material = nullptr;
    World* world = nullptr;
    Events events;
    std::uint16_t table[32 * 32] = {};
};

TEST_F(BulletPhysicsTest, GroupsSwitchedOffPassThroughWhileOthersCollide)
{
    collide(3, 5);
    makeWorld();
    staticAt(V3{0, 0, 0}, BoxGeometry(V3{1, 0.5f, 1}), 4);
    staticAt(V3{10, 0, 0}, BoxGeometry(V3{1, 0.5f, 1}), 5);
    Body* throughFour = dynamicAt(V3{0, 2, 0}, SphereGeometry(0.5f), 3);
    Body* onFive = dynamicAt(V3{10, 2, 0}, SphereGeometry(0.5f), 3);
    run(120);
    EXPECT_LT(throughFour->pose().p.y, -2.0f);
    EXPECT_NEAR(onFive->pose().p.y, 1.0f, 0.05f);

    // Without a shared groups-mask bit the pair is suppressed whatever the table says.
    Body* noMask = dynamicAt(V3{10, 4, 3}, SphereGeometry(0.5f), 3);
    staticAt(V3{10, 0, 3}, BoxGeometry(V3{1, 0.5f, 1}), 5);
    setGroup(*noMask, 3, 2);
    run(120);
    EXPECT_LT(noMask->pose().p.y, -2.0f);
}

struct Killer : PairCallback
{
    std::uint16_t pairFound(const FilterObject&, Shape*, const FilterObject&, Shape*, std::uint16_t&) override
    {
        ++asked;
        return FilterResult::Kill;
    }
    std::atomic<int> asked{0};
};

TEST_F(BulletPhysicsTest, PairCallbackKillsPairsOfShapesThatAskForIt)
{
    Killer killer;
    pairCallback = &killer;
    collide(3, 5);
    makeWorld();
    Actor* box = staticAt(V3{0, 0, 0}, BoxGeometry(V3{1, 0.5f, 1}), 5);
    setGroup(*box, 5, 1, 4);
    Body* ball = dynamicAt(V3{0, 2, 0}, SphereGeometry(0.5f), 3);
    Body* resting = dynamicAt(V3{5, 2, 0}, SphereGeometry(0.5f), 3);
    staticAt(V3{5, 0, 0}, BoxGeometry(V3{1, 0.5f, 1}), 5);
    run(120);
    EXPECT_GT(killer.asked.load(), 0);
    EXPECT_LT(ball->pose().p.y, -2.0f);
    EXPECT_NEAR(resting->pose().p.y, 1.0f, 0.05f);
}

TEST_F(BulletPhysicsTest, FallingSphereFollowsHalfGTSquared)
{
    makeWorld();
    Body* ball = dynamicAt(V3{0, 100, 0}, SphereGeometry(0.5f), 0);
    for (int second = 1; second <= 3; ++second) {
        run(120);
        const float t = 2.0f * float(second);
        const float expected = 0.5f * 9.81f * t * t;
        EXPECT_NEAR(100.0f - ball->pose().p.y, expected, 0.01f * expected) << t;
    }
    EXPECT_NEAR(ball->linearVelocity().y, -9.81f * 6.0f, 0.01f * 9.81f * 6.0f);
}

TEST_F(BulletPhysicsTest, RestingBoxReportsNormalsFromShapeOneToShapeZeroAndItsWeight)
{
    collide(1, 2, true);
    makeWorld();
    Actor* plane = ground(1);
    Body* box = dynamicAt(V3{0, 0.5f, 0}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), 2, 2.0f);
    run(120);
    events.contacts.clear();
    run(1);
    ASSERT_FALSE(events.contacts.empty());
    const auto& contact = events.contacts.back();
    EXPECT_EQ(contact.events, PairFlags::TouchPersists);
    ASSERT_FALSE(contact.points.empty());
    const V3 from1To0 = contact.shape0->actor() == box ? V3{0, 1, 0} : V3{0, -1, 0};
    EXPECT_TRUE(contact.shape0->actor() == plane || contact.shape1->actor() == plane);
    float impulse = 0.0f;
    for (const ContactPoint& point : contact.points) {
        EXPECT_NEAR(point.normal.x * from1To0.x + point.normal.y * from1To0.y + point.normal.z * from1To0.z, 1.0f,
                    1e-3f);
        impulse += std::sqrt(point.impulse.x * point.impulse.x + point.impulse.y * point.impulse.y +
                             point.impulse.z * point.impulse.z);
    }
    const float weight = box->mass() * 9.81f;
    EXPECT_NEAR(box->mass(), 2.0f, 1e-4f);
    EXPECT_NEAR(impulse * 60.0f, weight, 0.1f * weight);

    // Found is reported once, at the first touch.
    Body* second = dynamicAt(V3{3, 0.6f, 0}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), 2);
    events.contacts.clear();
    run(10);
    int found = 0;
    for (const auto& c : events.contacts) {
        found += (c.events & PairFlags::TouchFound) != 0 && (c.shape0->actor() == second || c.shape1->actor() == second);
    }
    EXPECT_EQ(found, 1);
}

TEST_F(BulletPhysicsTest, BodyOfTwoShapesRestsOnBothAndReportsEach)
{
    collide(1, 2, true);
    makeWorld();
    ground(1);
    Body* bar = sdk->createDynamic(Pose{Rot{}, V3{0, 2, 0}}, SphereGeometry(0.5f), *material, 1.0f,
                                   Pose{Rot{}, V3{-1, 0, 0}});
    ASSERT_NE(bar, nullptr);
    Shape* second = bar->createShape(SphereGeometry(0.5f), *material,
                                     ShapeFlags::Simulation | ShapeFlags::Query | ShapeFlags::Visualisation);
    ASSERT_NE(second, nullptr);
    second->setLocalPose(Pose{Rot{}, V3{1, 0, 0}});
    ASSERT_TRUE(bar->setMassAndUpdateInertia(2.0f));
    EXPECT_NEAR(bar->centreOfMassPose().p.x, 0.0f, 1e-6f);
    setGroup(*bar, 2);
    world->add(*bar);
    run(120);
    EXPECT_NEAR(bar->pose().p.y, 0.5f, 0.05f);
    events.contacts.clear();
    run(1);
    std::vector<Shape*> touching;
    for (const auto& contact : events.contacts) {
        touching.push_back(contact.shape0->actor() == bar ? contact.shape0 : contact.shape1);
    }
    Shape* first = nullptr;
    bar->shapes(&first, 1);
    EXPECT_EQ(std::count(touching.begin(), touching.end(), first), 1);
    EXPECT_EQ(std::count(touching.begin(), touching.end(), second), 1);

    // Its second shape without simulation drops it through on that side.
    second->setFlag(ShapeFlags::Simulation, false);
    bar->wakeUp();
    run(60);
    const Rot q = bar->pose().q;
    EXPECT_GT(std::fabs(q.z), 0.1f);
}

TEST_F(BulletPhysicsTest, SphereCrossingATriggerGivesOneFoundAndOneLost)
{
    collide(3, 6);
    makeWorld();
    Actor* field = staticAt(V3{0, 0, 0}, BoxGeometry(V3{1, 1, 1}), 6);
    Shape* trigger = nullptr;
    field->shapes(&trigger, 1);
    trigger->setFlag(ShapeFlags::Simulation, false);
    trigger->setFlag(ShapeFlags::Trigger, true);
    Body* ball = dynamicAt(V3{0, 3, 0}, SphereGeometry(0.25f), 3);
    // A ball of a group the trigger's group does not collide with is never reported.
    dynamicAt(V3{0.3f, 3, 0}, SphereGeometry(0.25f), 7);
    run(150);
    EXPECT_LT(ball->pose().p.y, -3.0f);
    ASSERT_EQ(events.triggers.size(), 2u);
    EXPECT_TRUE(events.triggers[0].found);
    EXPECT_FALSE(events.triggers[1].found);
    for (const TriggerPair& pair : events.triggers) {
        EXPECT_EQ(pair.trigger, trigger);
        ASSERT_NE(pair.other, nullptr);
        EXPECT_EQ(pair.other->actor(), ball);
    }
}

TEST_F(BulletPhysicsTest, RayStartingInsideABoxHitsAtDistanceZero)
{
    makeWorld();
    Actor* box = staticAt(V3{0, 0, 0}, BoxGeometry(V3{1, 1, 1}), 1);
    QueryHit hits[4];
    ASSERT_EQ(world->raycast(V3{0.2f, 0.1f, 0}, V3{1, 0, 0}, 10.0f, HitFlags::Distance, QueryFilter{}, nullptr, hits, 4),
              1u);
    EXPECT_EQ(hits[0].actor, box);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-6f);

    ASSERT_EQ(world->raycast(V3{-5, 0, 0}, V3{1, 0, 0}, 10.0f, HitFlags::Distance, QueryFilter{}, nullptr, hits, 4), 1u);
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);

    // The shape alone answers the same, and its bounds enclose it.
    Shape* shape = nullptr;
    box->shapes(&shape, 1);
    ShapeRayHit alone;
    ASSERT_TRUE(shape->raycast(V3{-5, 0, 0}, V3{1, 0, 0}, 10.0f, alone));
    EXPECT_NEAR(alone.distance, 4.0f, 1e-3f);
    EXPECT_FALSE(shape->raycast(V3{-5, 3, 0}, V3{1, 0, 0}, 10.0f, alone));
    const Bounds bounds = box->worldBounds(1.0f);
    EXPECT_NEAR(bounds.min.x, -1.0f, 0.05f);
    EXPECT_NEAR(bounds.max.y, 1.0f, 0.05f);
    const Bounds sphere = sdk->worldBounds(SphereGeometry(1.0f), Pose{Rot{}, V3{2, 0, 0}}, 2.0f);
    EXPECT_NEAR(sphere.min.x, 0.0f, 0.1f);
    EXPECT_NEAR(sphere.max.x, 4.0f, 0.1f);

    // A mask that shares no bit with the shape's query word finds nothing.
    QueryFilter other;
    other.words.w0 = 1u << 9;
    EXPECT_EQ(world->raycast(V3{-5, 0, 0}, V3{1, 0, 0}, 10.0f, 0, other, nullptr, hits, 4), 0u);
}

TEST_F(BulletPhysicsTest, RotatedBoxWithShapeOffsetIsHitWhereTheEngineExpectsIt)
{
    makeWorld();
    const qz::math::Quaternion<float> engine(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f)); // 90° about z
    Actor* box = sdk->createStatic(toPhys(qz::math::Vec3<float>(0, 0, 0), engine), BoxGeometry(V3{0.25f, 0.25f, 0.25f}),
                                   *material, Pose{Rot{}, V3{1, 0, 0}});
    ASSERT_NE(box, nullptr);
    world->add(*box);
    QueryHit hit;
    EXPECT_EQ(world->raycast(V3{0, -1, 5}, V3{0, 0, -1}, 10.0f, 0, QueryFilter{}, nullptr, &hit, 1), 1u);
    EXPECT_EQ(world->raycast(V3{1, 0, 5}, V3{0, 0, -1}, 10.0f, 0, QueryFilter{}, nullptr, &hit, 1), 0u);
    const auto back = fromPhys(box->pose().q);
    EXPECT_NEAR(back.x, engine.x, 1e-6f);
    EXPECT_NEAR(back.y, engine.y, 1e-6f);
    EXPECT_NEAR(back.z, engine.z, 1e-6f);
    EXPECT_NEAR(back.w, engine.w, 1e-6f);
}

TEST_F(BulletPhysicsTest, SweepsReturnEveryHitSortedAndOverlapsFindTouchingShapes)
{
    makeWorld();
    Actor* far = staticAt(V3{6, 0, 0}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), 1);
    Actor* near = staticAt(V3{3, 0, 0}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), 1);
    QueryHit hits[4];
    ASSERT_EQ(world->sweep(SphereGeometry(0.25f), Pose{}, V3{1, 0, 0}, 10.0f, 0, QueryFilter{}, nullptr, hits, 4), 2u);
    EXPECT_EQ(hits[0].actor, near);
    EXPECT_EQ(hits[1].actor, far);
    EXPECT_NEAR(hits[0].distance, 2.25f, 0.05f);
    EXPECT_EQ(world->sweep(SphereGeometry(0.25f), Pose{}, V3{1, 0, 0}, 10.0f, 0, QueryFilter{}, nullptr, hits, 1), 1u);
    EXPECT_EQ(hits[0].actor, near);

    EXPECT_EQ(world->overlap(SphereGeometry(1.0f), Pose{Rot{}, V3{3.5f, 0, 0}}, QueryFilter{}, nullptr, hits, 4), 1u);
    EXPECT_EQ(hits[0].actor, near);
    EXPECT_EQ(world->overlap(SphereGeometry(0.4f), Pose{Rot{}, V3{4.5f, 0, 0}}, QueryFilter{}, nullptr, hits, 4), 0u);
    EXPECT_TRUE(sdk->overlap(SphereGeometry(1.0f), Pose{}, BoxGeometry(V3{1, 1, 1}), Pose{Rot{}, V3{1.5f, 0, 0}}));
    EXPECT_FALSE(sdk->overlap(SphereGeometry(1.0f), Pose{}, BoxGeometry(V3{1, 1, 1}), Pose{Rot{}, V3{2.5f, 0, 0}}));
}

TEST_F(BulletPhysicsTest, KinematicBodyReachesItsTargetAndPushesWithoutBeingPushed)
{
    collide(1, 2);
    makeWorld();
    Body* mover = sdk->createKinematic(Pose{}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), *material, 1.0f, Pose{});
    ASSERT_NE(mover, nullptr);
    setGroup(*mover, 1);
    world->add(*mover);
    mover->setKinematicTarget(Pose{Rot{}, V3{0, 0, 1}});
    run(1);
    EXPECT_NEAR(mover->pose().p.z, 1.0f, 1e-5f);
    mover->addForce(V3{0, 1000, 0});
    run(10);
    EXPECT_NEAR(mover->pose().p.y, 0.0f, 1e-6f);
}

TEST_F(BulletPhysicsTest, ReleasedShapesAndActorsLeaveNoDanglingReports)
{
    collide(1, 2, true);
    makeWorld();
    ground(1);
    Body* box = dynamicAt(V3{0, 0.5f, 0}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), 2);
    world->simulate(DT);
    // The step has run (inline); the actor goes before its reports are fetched.
    box->release();
    ASSERT_TRUE(world->fetchResults(true));
    for (const auto& contact : events.contacts) {
        EXPECT_TRUE(contact.shape0 == nullptr || contact.shape0->actor() != nullptr);
        EXPECT_TRUE(contact.shape1 == nullptr || contact.shape1->actor() != nullptr);
    }
    EXPECT_EQ(world->actorCount(std::uint8_t(ActorKind::Dynamic)), 0u);
}

TEST_F(BulletPhysicsTest, RestingBoxSleepsAndWakesWhenItsSupportLosesItsShape)
{
    collide(1, 2);
    makeWorld();
    Actor* support = staticAt(V3{0, 0, 0}, BoxGeometry(V3{2, 0.5f, 2}), 1);
    Body* box = dynamicAt(V3{0, 1.0f, 0}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), 2);
    run(300);
    EXPECT_TRUE(box->isSleeping());
    EXPECT_EQ(events.sleeps, 1u);
    Shape* shape = nullptr;
    support->shapes(&shape, 1);
    support->detachShape(*shape);
    EXPECT_EQ(support->shapeCount(), 0u);
    EXPECT_FALSE(box->isSleeping());
    run(60);
    EXPECT_EQ(events.wakes, 1u);
    EXPECT_LT(box->pose().p.y, 0.0f);
}

TEST_F(BulletPhysicsTest, PairsAskingForContactModificationAreReportedOnceAndSolvedUnchanged)
{
    collide(1, 2);
    makeWorld();
    staticAt(V3{0, 0, 0}, BoxGeometry(V3{2, 0.5f, 2}), 1);
    Body* box = dynamicAt(V3{0, 1.0f, 0}, BoxGeometry(V3{0.5f, 0.5f, 0.5f}), 2);
    setGroup(*box, 2, 1, 2);
    run(60);
    EXPECT_NEAR(box->pose().p.y, 1.0f, 0.05f);
    int said = 0;
    for (const std::string& line : errors.lines) {
        said += line.find("contact modification") != std::string::npos;
    }
    EXPECT_EQ(said, 1);
}

TEST_F(BulletPhysicsTest, MaterialsCombineByTheHigherMode)
{
    collide(1, 2);
    makeWorld();
    ground(1);
    // Restitution 0.8 against the ground's 0: Max keeps 0.8, Min gives 0.
    Material* bouncy = sdk->createMaterial(0.5f, 0.5f, 0.8f);
    Material* dull = sdk->createMaterial(0.5f, 0.5f, 0.8f);
    bouncy->setRestitutionCombine(CombineMode::Max);
    dull->setRestitutionCombine(CombineMode::Min);
    Body* high = sdk->createDynamic(Pose{Rot{}, V3{0, 2, 0}}, SphereGeometry(0.25f), *bouncy, 1.0f, Pose{});
    Body* low = sdk->createDynamic(Pose{Rot{}, V3{3, 2, 0}}, SphereGeometry(0.25f), *dull, 1.0f, Pose{});
    // The shapes keep the materials after their creator lets go of them.
    bouncy->release();
    dull->release();
    float highest[2] = {0.0f, 0.0f};
    for (Body* body : {high, low}) {
        setGroup(*body, 2);
        world->add(*body);
    }
    bool bounced = false;
    for (int i = 0; i < 120; ++i) {
        run(1);
        bounced = bounced || high->linearVelocity().y > 0.5f;
        if (bounced) {
            highest[0] = std::max(highest[0], high->pose().p.y);
            highest[1] = std::max(highest[1], low->pose().p.y);
        }
    }
    EXPECT_GT(highest[0], 0.8f);
    EXPECT_LT(highest[1], 0.35f);
}

TEST_F(BulletPhysicsTest, MassComesFromDensityAndCentreOfMassFromTheShapes)
{
    makeWorld();
    Body* body = sdk->createDynamic(Pose{Rot{}, V3{0, 5, 0}}, BoxGeometry(V3{1, 1, 1}), *material, 2.0f,
                                    Pose{Rot{}, V3{1, 0, 0}});
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->mass(), 16.0f, 1e-4f);
    EXPECT_NEAR(body->centreOfMassPose().p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(body->pose().p.y, 5.0f, 1e-6f);
    EXPECT_NEAR(body->pose().p.x, 0.0f, 1e-6f);
    EXPECT_TRUE(body->setMassAndUpdateInertia(4.0f));
    EXPECT_NEAR(body->mass(), 4.0f, 1e-5f);
    body->addForce(V3{4, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->linearVelocity().x, 4.0f, 1e-5f);
    body->release();
}

TEST_F(BulletPhysicsTest, InvalidInputIsRefused)
{
    makeWorld();
    EXPECT_EQ(sdk->createDynamic(Pose{}, SphereGeometry(0.0f), *material, 1.0f, Pose{}), nullptr);
    EXPECT_EQ(sdk->createDynamic(Pose{}, SphereGeometry(1.0f), *material, 0.0f, Pose{}), nullptr);
    EXPECT_EQ(sdk->createDynamic(Pose{}, SphereGeometry(std::nanf("")), *material, 1.0f, Pose{}), nullptr);
    EXPECT_EQ(sdk->createMaterial(-1.0f, 0.5f, 0.0f), nullptr);
    EXPECT_EQ(sdk->createSixAxisJoint(nullptr, Pose{}, nullptr, Pose{}), nullptr);
    QueryHit hit;
    EXPECT_EQ(world->raycast(V3{0, 0, 0}, V3{0, 0, 0}, 1.0f, 0, QueryFilter{}, nullptr, &hit, 1), 0u);
    EXPECT_FALSE(world->fetchResults(true));
}

class BulletThreadsTest : public BulletPhysicsTest
{
protected:
    void SetUp() override
    {
        dispatcher = &threads;
        BulletPhysicsTest::SetUp();
    }
    ThreadDispatcher threads;
};

TEST_F(BulletThreadsTest, QueriesFromEightThreadsWaitOutRunningSteps)
{
    collide(1, 2, true);
    makeWorld();
    ground(1);
    for (int i = 0; i < 20; ++i) {
        dynamicAt(V3{float(i % 5), 1.0f + float(i), float(i / 5)}, BoxGeometry(V3{0.4f, 0.4f, 0.4f}), 2);
    }
    std::atomic<bool> done{false};
    std::atomic<std::uint32_t> hits{0};
    std::vector<std::thread> queries;
    for (int t = 0; t < 8; ++t) {
        queries.emplace_back([&, t] {
            QueryHit buffer[8];
            while (!done.load()) {
                hits += world->raycast(V3{float(t % 5), 50, 0}, V3{0, -1, 0}, 100.0f, 0, QueryFilter{}, nullptr,
                                       buffer, 8);
                hits += world->overlap(SphereGeometry(1.0f), Pose{Rot{}, V3{2, 1, 2}}, QueryFilter{}, nullptr,
                                       buffer, 8);
                hits += world->sweep(SphereGeometry(0.2f), Pose{Rot{}, V3{-5, 0.5f, 1}}, V3{1, 0, 0}, 20.0f, 0,
                                     QueryFilter{}, nullptr, buffer, 8);
            }
        });
    }
    run(60);
    done = true;
    for (std::thread& t : queries) {
        t.join();
    }
    EXPECT_GT(hits.load(), 0u);
}

} // namespace
} // namespace qz::platform::phys
