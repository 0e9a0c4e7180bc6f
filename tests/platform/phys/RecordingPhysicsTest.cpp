#include "platform/phys/Actor.h"
#include "platform/phys/Controller.h"
#include "platform/phys/Joint.h"
#include "platform/phys/MemoryStreams.h"
#include "platform/phys/RecordingWorldFixture.h"
#include "platform/sys/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace qz::platform::phys {
namespace {

/// Records what the world reports and on which thread.
class EventLog : public WorldEvents
{
public:
    void onContact(const ContactHeader& header, const ContactPair* pairs, std::uint32_t count) override
    {
        threads.push_back(std::this_thread::get_id());
        lines.push_back("contact " + std::to_string(count) + " " + std::to_string(pairs[0].pointCount) + " " +
                        std::to_string(pairs[0].events) + (header.actor0 != nullptr ? " a0" : ""));
    }
    void onTrigger(const TriggerPair* pairs, std::uint32_t count) override
    {
        threads.push_back(std::this_thread::get_id());
        lines.push_back("trigger " + std::to_string(count) + (pairs[0].found ? " found" : " lost"));
    }
    void onBreak(Joint* const*, std::uint32_t count) override { lines.push_back("break " + std::to_string(count)); }
    void onWake(Actor* const*, std::uint32_t count) override { lines.push_back("wake " + std::to_string(count)); }
    void onSleep(Actor* const*, std::uint32_t count) override { lines.push_back("sleep " + std::to_string(count)); }

    std::vector<std::string> lines;
    std::vector<std::thread::id> threads;
};

class RecordingPhysicsTest : public test::RecordingWorld
{
protected:
    RecordingPhysicsTest() { events = &eventLog; }

    Body* dynamicBox()
    {
        Body* body = sdk->createDynamic(Pose{}, BoxGeometry(V3{1.0f, 1.0f, 1.0f}), *material, 1.0f, Pose{});
        world->add(*body);
        return body;
    }

    EventLog eventLog;
};

TEST_F(RecordingPhysicsTest, EveryCallIsOneLineInOrderWithItsArgumentsAndResult)
{
    Body* body = dynamicBox();
    body->addForce(V3{0.0f, 10.0f, 0.0f}, ForceMode::Impulse, false);
    body->setLinearVelocity(V3{1.0f, 0.0f, 0.0f});
    world->simulate(1.0f / 60.0f);
    world->fetchResults(true);
    EXPECT_EQ(recording.log(),
              (std::vector<std::string>{
                  "Shape::setLocalPose - shape#1 q=(0,0,0,1) p=(0,0,0)",
                  "Sdk::createDynamic - q=(0,0,0,1) p=(0,0,0) box(1,1,1) material=material#1 density=1 "
                  "offset=q=(0,0,0,1) p=(0,0,0) -> actor#1",
                  "World::add - world#1 actor#1 -> true",
                  "Body::addForce - actor#1 (0,10,0) mode=1 wake=false",
                  "Body::setLinearVelocity - actor#1 (1,0,0) wake=true",
                  "World::simulate - world#1 0.0166667 step=1",
                  "World::fetchResults - world#1 block=true -> true",
              }));
    EXPECT_EQ(body->shapeCount(), 1u);
}

TEST_F(RecordingPhysicsTest, InjectedFailuresAnswerNullAndDoNothing)
{
    recording.failNext("Sdk::createDynamic");
    EXPECT_EQ(sdk->createDynamic(Pose{}, SphereGeometry(1.0f), *material, 1.0f, Pose{}), nullptr);
    EXPECT_EQ(linesOf("Sdk::createDynamic").back().substr(linesOf("Sdk::createDynamic").back().size() - 6), "failed");
    // Only the next call fails.
    Body* body = sdk->createDynamic(Pose{}, SphereGeometry(1.0f), *material, 1.0f, Pose{});
    ASSERT_NE(body, nullptr);

    // Refused arguments fail too: no density, an invalid geometry, a fluid's shape.
    EXPECT_EQ(sdk->createDynamic(Pose{}, SphereGeometry(1.0f), *material, 0.0f, Pose{}), nullptr);
    EXPECT_EQ(body->createShape(AnyGeometry().get(), *material, 11), nullptr);
    ParticleFluid* fluid = sdk->createParticleFluid(16);
    EXPECT_EQ(fluid->createShape(SphereGeometry(1.0f), *material, 11), nullptr);
    EXPECT_EQ(fluid->shapeCount(), 0u);

    recording.failNext("Body::setMassAndUpdateInertia");
    EXPECT_FALSE(body->setMassAndUpdateInertia(5.0f));
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_TRUE(body->setMassAndUpdateInertia(5.0f));
    fluid->release();
    body->release();
}

TEST_F(RecordingPhysicsTest, ScriptedStepReachesTheEventsAtItsFetchOnTheFetchingThread)
{
    Body* a = dynamicBox();
    Body* b = dynamicBox();
    Shape* shapeA = nullptr;
    Shape* shapeB = nullptr;
    a->shapes(&shapeA, 1);
    b->shapes(&shapeB, 1);
    SixAxisJoint* joint = sdk->createSixAxisJoint(a, Pose{}, b, Pose{});

    auto& step2 = recording.script(*world, 2);
    RecordingPhysics::ScriptedContact contact;
    contact.header = ContactHeader{a, b};
    contact.pairs.push_back({shapeA, shapeB, PairFlags::TouchFound, {ContactPoint{}, ContactPoint{}}});
    step2.contacts.push_back(contact);
    step2.triggers.push_back(TriggerPair{shapeA, shapeB, false});
    step2.breaks.push_back(joint);
    step2.sleeps.push_back(a);
    step2.activeActors.push_back(b);
    step2.rayHits.push_back(QueryHit{shapeB, b, V3{}, V3{0.0f, 1.0f, 0.0f}, 2.5f, 0});

    world->simulate(0.1f);
    world->fetchResults(true);
    EXPECT_TRUE(eventLog.lines.empty());
    QueryHit hits[4];
    EXPECT_EQ(world->raycast(V3{}, V3{0.0f, -1.0f, 0.0f}, 10.0f, 0, QueryFilter{}, nullptr, hits, 4), 0u);

    world->simulate(0.1f);
    world->fetchResults(true);
    EXPECT_EQ(eventLog.lines,
              (std::vector<std::string>{"contact 1 2 4 a0", "trigger 1 lost", "break 1", "sleep 1"}));
    for (std::thread::id thread : eventLog.threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
    EXPECT_TRUE(a->isSleeping());
    Actor* active[2] = {};
    EXPECT_EQ(world->activeActors(active, 2), 1u);
    EXPECT_EQ(active[0], b);
    // Extra hits are dropped; queries answer the last fetched step's hits.
    EXPECT_EQ(world->raycast(V3{}, V3{0.0f, -1.0f, 0.0f}, 10.0f, 0, QueryFilter{}, nullptr, hits, 0), 0u);
    EXPECT_EQ(world->raycast(V3{}, V3{0.0f, -1.0f, 0.0f}, 10.0f, 0, QueryFilter{}, nullptr, hits, 4), 1u);
    EXPECT_EQ(hits[0].shape, shapeB);
    EXPECT_EQ(hits[0].distance, 2.5f);

    // A step fetched on another thread reports on that thread.
    recording.script(*world, 3).triggers.push_back(TriggerPair{shapeB, shapeA, true});
    eventLog.threads.clear();
    std::thread::id fetcher;
    std::thread([&] {
        fetcher = std::this_thread::get_id();
        world->simulate(0.1f);
        world->fetchResults(true);
    }).join();
    ASSERT_EQ(eventLog.threads.size(), 1u);
    EXPECT_EQ(eventLog.threads[0], fetcher);
    EXPECT_EQ(eventLog.lines.back(), "trigger 1 found");
    joint->release();
}

TEST_F(RecordingPhysicsTest, FetchWithoutAStepFailsAndDeliversNothing)
{
    recording.script(*world, 0).triggers.push_back(TriggerPair{});
    EXPECT_FALSE(world->fetchResults(true));
    EXPECT_TRUE(eventLog.lines.empty());
}

/// Ignores every point, noting the thread it ran on.
class IgnoreAll : public ContactModifyHook
{
public:
    void modify(ModifiablePair* pairs, std::uint32_t count) override
    {
        thread = std::this_thread::get_id();
        for (std::uint32_t p = 0; p < count; ++p) {
            for (std::uint32_t i = 0; i < pairs[p].contacts->size(); ++i) {
                pairs[p].contacts->ignore(i);
            }
            pairs[p].contacts->setInverseMassScale0(4.0f);
        }
    }
    std::thread::id thread;
};

TEST_F(RecordingPhysicsTest, RunModifiersCallsTheHookOnTheCallingThread)
{
    EXPECT_FALSE(recording.runModifiers(*world, nullptr, 0));

    IgnoreAll hook;
    WorldDesc withHook;
    withHook.contactModifyHook = &hook;
    World* modified = sdk->createWorld(withHook);
    RecordingPhysics::Contacts contacts({ContactPoint{}, ContactPoint{}});
    ModifiablePair pair{nullptr, nullptr, nullptr, nullptr, &contacts};
    std::thread::id worker;
    std::thread([&] {
        worker = std::this_thread::get_id();
        EXPECT_TRUE(recording.runModifiers(*modified, &pair, 1));
    }).join();
    EXPECT_EQ(hook.thread, worker);
    EXPECT_EQ(contacts.ignored, (std::vector<bool>{true, true}));
    EXPECT_EQ(contacts.massScale0, 4.0f);
    modified->release();
}

TEST_F(RecordingPhysicsTest, ControllerFlagsAnswerAsScripted)
{
    ControllerManager* manager = world->createControllerManager();
    ASSERT_NE(manager, nullptr);
    ControllerDesc controllerDesc;
    controllerDesc.position = DoubleV3{1.0, 2.0, 3.0};
    Controller* controller = manager->create(controllerDesc);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->actor(), nullptr);
    EXPECT_EQ(controller->actor()->world(), world);

    recording.scriptControllerFlags(*controller, {ControllerFlags::Down, ControllerFlags::Sides | ControllerFlags::Up});
    EXPECT_EQ(controller->move(V3{0.0f, -0.1f, 0.0f}, 0.001f, 0.016f, ControllerFilter{}), ControllerFlags::Down);
    EXPECT_EQ(controller->move(V3{}, 0.001f, 0.016f, ControllerFilter{}), 3);
    EXPECT_EQ(controller->move(V3{}, 0.001f, 0.016f, ControllerFilter{}), 0);
    EXPECT_NEAR(controller->position().y, 1.9, 1e-6);
    controller->release();
    manager->release();
}

TEST_F(RecordingPhysicsTest, ReleasedActorsLeaveTheWorldAndTheirJoints)
{
    Body* a = dynamicBox();
    Body* b = dynamicBox();
    DistanceJoint* joint = sdk->createDistanceJoint(a, Pose{}, b, Pose{});
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(world->constraintCount(), 1u);
    EXPECT_EQ(world->actorCount(std::uint8_t(ActorKind::Dynamic)), 2u);
    a->release();
    Actor* a0 = nullptr;
    Actor* a1 = nullptr;
    joint->actors(a0, a1);
    EXPECT_EQ(a0, nullptr);
    EXPECT_EQ(a1, b);
    EXPECT_EQ(world->actorCount(std::uint8_t(ActorKind::Dynamic)), 1u);
    joint->release();
    // The world ends what is left in it.
}

TEST_F(RecordingPhysicsTest, CookedMeshesReloadAndAreReferenceCounted)
{
    const V3 points[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    MemoryByteOutput cooked;
    ASSERT_TRUE(sdk->cooker().cookConvex(points, sizeof(V3), 4, 256, cooked));
    MemoryByteInput input(cooked.bytes().data(), std::uint32_t(cooked.bytes().size()));
    ConvexMesh* mesh = sdk->createConvexMesh(input);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 4u);
    mesh->addRef();
    mesh->release();
    mesh->release();

    MemoryByteInput truncated(cooked.bytes().data(), 6);
    EXPECT_EQ(sdk->createConvexMesh(truncated), nullptr);
}

TEST(RecordingBackendChoiceTest, ProgramBackEndIsRecordingOnlyWhenAsked)
{
    // Cooked bytes tell the back ends apart: each reads only its own.
    auto cooksOwnFormat = [](Sdk& sdk) {
        const V3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        MemoryByteOutput cooked;
        return sdk.cooker().cookConvex(points, sizeof(V3), 4, 256, cooked) && cooked.bytes().size() >= 4 &&
               std::memcmp(cooked.bytes().data(), "QZCX", 4) == 0;
    };
    {
        sys::test::ScopedVariable choice("QZ_PHYSICS", nullptr);
        Sdk* sdk = Sdk::create(nullptr, nullptr);
        ASSERT_NE(sdk, nullptr);
        EXPECT_TRUE(cooksOwnFormat(*sdk));
        sdk->release();
    }
    sys::test::ScopedVariable choice("QZ_PHYSICS", "Recording");
    Sdk* sdk = Sdk::create(nullptr, nullptr);
    ASSERT_NE(sdk, nullptr);
    EXPECT_FALSE(cooksOwnFormat(*sdk));
    sdk->release();
}

} // namespace
} // namespace qz::platform::phys
