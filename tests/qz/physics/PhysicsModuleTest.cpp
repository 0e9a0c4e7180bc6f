#include "PhysicsModuleWorld.h"

#include "platform/phys/RecordingPhysics.h"
#include "platform/phys/Sdk.h"
#include "platform/sys/TestSupport.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/component/MassInfo.h"
#include "qz/physics/PhysicsCpuDispatcher.h"
#include "qz/physics/PhysicsModuleLogger.h"
#include "qz/sys/file/ScratchFolder.h"
#include "qz/task/Scheduler.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <atomic>
#include <string>

namespace qz::physics::test {
namespace {

namespace phys = qz::platform::phys;
using qz::engine::base::objectbase::makeClassId;
using qz::engine::base::resourcebase::ResourceBase;

/// A back end whose physics object cannot be made.
class FailingBackend : public phys::Backend
{
public:
    phys::Sdk* createSdk(phys::ErrorSink*, phys::TaskDispatcher*) override { return nullptr; }
};

bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

/// A started physics module over the Recording back end.
class PhysicsModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = world.createModule();
        ASSERT_NE(module, nullptr);
    }

    /// Runs code; the error text, or "" when it ran.
    std::string run(const std::string& code)
    {
        lua_State* L = world.lua();
        if (luaL_dostring(L, code.c_str()) == 0)
            return "";
        std::string message = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "?";
        lua_pop(L, 1);
        return message;
    }

    phys::RecordingPhysics recording;
    qz::platform::sys::test::ScopedBackEnd<phys::Backend> installed{recording};
    PhysicsModuleWorld world;
    PhysicsModule* module = nullptr;
};

TEST_F(PhysicsModuleTest, StartMakesThePhysicsAndRunsTheStartUpScript)
{
    EXPECT_EQ(module->getGravity(), (qz::math::Vec3<float>(0.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(module->start());
    EXPECT_NE(module->getPhysics(), nullptr);
    EXPECT_EQ(module->getCpuDispatcher()->workerCount(), 0u);
    // The script named the groups, filled the tables and set a real gravity.
    EXPECT_LT(module->getGravity().y, -9.0f);
    EXPECT_EQ(module->getGroupTables().getCollision(1, 1), 1);
    EXPECT_EQ(module->getGroupTables().getCollision(0, 0), 0);
    EXPECT_EQ(module->getGroupTables().getContactReport(0, 1), 1);
    EXPECT_EQ(module->getGroupCollisionMask(0), 0b10110u);
    EXPECT_EQ(run("assert(CollisionGroupNoCollision == "
                  "engine.component.AbstractPhysicsComponent.CollisionGroupDisabled)"),
              "");
    EXPECT_EQ(module->getModuleCode(), 1);
    EXPECT_EQ(module->getSceneClassId(), makeClassId("PhyS"));
    module->stop();
    EXPECT_EQ(module->getPhysics(), nullptr);
}

TEST_F(PhysicsModuleTest, AFailedCreationIsLoggedYetTheFunctionsAndTheScriptRun)
{
    FailingBackend failing;
    qz::platform::sys::test::ScopedBackEnd<phys::Backend> failingInstalled{failing};
    EXPECT_FALSE(module->start());
    EXPECT_TRUE(contains(world.logger.lines, "error PhysicsModule - physx::PxCreateFoundation failed"));
    EXPECT_EQ(module->getPhysics(), nullptr);
    EXPECT_EQ(run("assert(type(gameplay.Collision.renameCollisionBitSet) == 'function')"), "");
    EXPECT_EQ(run("gameplay.Collision.renameCollisionBitSet({})"), "");
    EXPECT_LT(module->getGravity().y, -9.0f);
    EXPECT_EQ(module->getGroupTables().getCollision(1, 1), 1);
    module->stop();
}

TEST_F(PhysicsModuleTest, AMissingStartUpScriptFailsTheStart)
{
    PhysicsModuleWorld bare(false);
    PhysicsModule* other = bare.createModule();
    EXPECT_FALSE(other->start());
    EXPECT_NE(other->getPhysics(), nullptr);
    other->stop();
}

TEST(PhysicsModuleLoggerTest, ReportsAreInformationForCodeOneAndErrorsOtherwise)
{
    LevelLogger log;
    PhysicsModuleLogger logger(&log);
    logger.report(1, "hello", "World.cpp", 12);
    logger.report(4, "bad", "Step.cpp", 7);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "info PhysicsModule - hello (1) at World.cpp:12");
    EXPECT_EQ(log.lines[1], "error PhysicsModule - bad (4) at Step.cpp:7");

    // A report longer than any fixed buffer is kept whole.
    const std::string longText(3000, 'x');
    logger.report(2, longText.c_str(), nullptr, 1);
    EXPECT_EQ(log.lines.back(), "error PhysicsModule - " + longText + " (2) at :1");
}

TEST(PhysicsModuleLoggerTest, DeferredReportsAppearAfterTheStepErrorsFirst)
{
    LevelLogger log;
    PhysicsModuleLogger logger(&log);
    logger.setDeferred(true);
    logger.report(1, "info one", "a", 1);
    logger.report(3, "error one", "b", 2);
    logger.report(1, "info two", "c", 3);
    EXPECT_TRUE(log.lines.empty());
    logger.setDeferred(false);
    const std::vector<std::string> expected = {"error PhysicsModule - error one (3) at b:2",
                                               "info PhysicsModule - info one (1) at a:1",
                                               "info PhysicsModule - info two (1) at c:3"};
    EXPECT_EQ(log.lines, expected);
}

TEST(PhysicsCpuDispatcherTest, ANormalGroupOfOneThreadRunsTheStepInline)
{
    qz::task::Scheduler scheduler(1);
    PhysicsCpuDispatcher dispatcher(&scheduler);
    EXPECT_EQ(dispatcher.workerCount(), 0u);

    struct CountingTask : phys::Task
    {
        void run() override { ++runs; }
        void release() override { ++releases; }
        int runs = 0;
        int releases = 0;
    } task;
    dispatcher.submit(task);
    EXPECT_EQ(task.runs, 1);
    EXPECT_EQ(task.releases, 1);
}

TEST(PhysicsCpuDispatcherTest, WorkersReportWhileDeferredAndTheLogFollowsAfterTheWait)
{
    qz::task::Scheduler scheduler(3);
    PhysicsCpuDispatcher dispatcher(&scheduler);
    EXPECT_EQ(dispatcher.workerCount(), 2u);
    LevelLogger log;
    PhysicsModuleLogger logger(&log);

    // Each task reports from its worker, as the library does during a step.
    struct ReportingTask : phys::Task
    {
        void run() override { logger->report(code, "step", "Worker.cpp", code); }
        void release() override { ++releases; }
        PhysicsModuleLogger* logger = nullptr;
        int code = 0;
        std::atomic<int> releases{0};
    } tasks[8];
    logger.setDeferred(true);
    for (int i = 0; i < 8; ++i)
    {
        tasks[i].logger = &logger;
        tasks[i].code = i % 2 == 0 ? 1 : 2;
        dispatcher.submit(tasks[i]);
    }
    dispatcher.waitForTasks();
    EXPECT_TRUE(log.lines.empty());
    logger.setDeferred(false);
    ASSERT_EQ(log.lines.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(log.lines[i].rfind(i < 4 ? "error" : "info", 0), 0u) << log.lines[i];
    for (const auto& task : tasks)
        EXPECT_EQ(task.releases, 1);
}

TEST_F(PhysicsModuleTest, SetMassStoresANamedClassInRange)
{
    using qz::engine::component::MassInfo;
    ASSERT_TRUE(module->start());
    MassInfo* masses = MassInfo::getInstance();
    // The table is the process's one: what a call must leave alone is compared with what
    // the class held before it.
    struct Case
    {
        const char* table;
        std::int32_t massClass;
        bool stores;
        float mass;
    };
    const Case cases[] = {
        {"{num = 3, numericMass = 0, name = 'x'}", 3, true, MassInfo::DefaultClassMass},
        {"{num = 4, numericMass = 12.5, name = 'crate'}", 4, true, 12.5f},
        {"{num = 5, name = 'light'}", 5, true, MassInfo::DefaultClassMass},
        {"{num = 6, numericMass = 5}", 6, false, 0.0f},
        {"{num = 32, numericMass = 5, name = 'x'}", 31, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        const float before = masses->getClassMass(c.massClass);
        EXPECT_EQ(run(std::string("physics.PhysicsModule.setMass(") + c.table + ")"), "") << c.table;
        EXPECT_FLOAT_EQ(masses->getClassMass(c.massClass), c.stores ? c.mass : before) << c.table;
    }
    EXPECT_EQ(masses->getClassMass(32), MassInfo::DefaultClassMass);

    EXPECT_EQ(run("physics.PhysicsModule.setMass{num = 7, numericMass = 2, name = 'y', foo = 1}"), "");
    EXPECT_FLOAT_EQ(masses->getClassMass(7), 2.0f);
    EXPECT_TRUE(contains(world.scriptLog.lines,
                         "Encountered an unsupported key \"foo\" value, while setting physics mass."));
    EXPECT_NE(run("physics.PhysicsModule.setMass({}, {})").find("expects 1 arguments, received 2"), std::string::npos);
}

TEST_F(PhysicsModuleTest, GroupTablesTakeAtMostThirtyTwoValidValues)
{
    ASSERT_TRUE(module->start());
    const std::string g = "engine.component.AbstractPhysicsComponent.";
    const CollisionGroupTables& tables = module->getGroupTables();

    // 33 ones: the first 32 stay, the 33rd raises; row and column 31 are still cleared.
    std::string ones = "{";
    for (int i = 0; i < 33; ++i)
        ones += "1,";
    ones += "}";
    EXPECT_EQ(run("physicsModule:setGroupCollisions(" + g + "CollisionGroup7, " + ones + ")"),
              "qz::physics::setGroupCollisions - Too many group flags defined");
    EXPECT_EQ(tables.getCollision(7, 0), 1);
    EXPECT_EQ(tables.getCollision(7, 30), 1);
    EXPECT_EQ(tables.getCollision(7, 31), 0);
    EXPECT_EQ(module->getGroupCollisionMask(7), 0x7FFFFFFFu);

    EXPECT_EQ(run("physicsModule:setGroupCollisions(" + g + "CollisionGroup8, {1, 0, 2})"),
              "qz::physics::setGroupCollisions - Expecting number 0 or 1 for group flag");
    EXPECT_EQ(tables.getCollision(8, 0), 1);
    EXPECT_EQ(tables.getCollision(8, 2), 0);
    EXPECT_EQ(run("physicsModule:setGroupContactReports(" + g + "CollisionGroup8, {2, 3})"),
              "qz::physics::setGroupContactReports - Expecting number 0, 1 or 2 for group flag");
    EXPECT_EQ(tables.getContactReport(8, 0), 2);
    EXPECT_EQ(run("physicsModule:setGroupCollisions(" + g + "CollisionGroup8, {'1'})"),
              "qz::physics::setGroupCollisions - Expecting number 0 or 1 for group flag");

    // Group 31 never collides.
    EXPECT_EQ(run("physicsModule:setGroupCollisions(" + g + "CollisionGroupDisabled, {1, 1})"), "");
    EXPECT_EQ(module->getGroupCollisionMask(31), 0u);

    EXPECT_NE(run("physicsModule:setGroupCollisions(3, {1})").find("argument 2 is of invalid type"),
              std::string::npos);
    EXPECT_NE(run("physicsModule.setGroupCollisions(nil, " + g + "CollisionGroup1, {1})")
                  .find("argument 1 is of invalid type"),
              std::string::npos);
    EXPECT_NE(run("physicsModule:setGroupCollisions(" + g + "CollisionGroup1)").find("expects 3 arguments"),
              std::string::npos);
}

TEST_F(PhysicsModuleTest, StopReleasesAQueuedLoadWithoutLoadingIt)
{
    ASSERT_TRUE(module->start());
    TestPhysicsResource::Record meshRecord;
    auto* mesh = dynamic_cast<TestPhysicsResource*>(world.createResource(makeClassId("SMRe")));
    auto* ragdoll = dynamic_cast<TestPhysicsResource*>(world.createResource(makeClassId("RaRs")));
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(ragdoll, nullptr);
    mesh->record = &meshRecord;
    EXPECT_EQ(module->getRegisteredResourceCount(makeClassId("SMRe")), 1u);
    EXPECT_EQ(module->getRegisteredResourceCount(makeClassId("RaRs")), 1u);
    world.manager.deleteObject(ragdoll);
    EXPECT_EQ(module->getRegisteredResourceCount(makeClassId("RaRs")), 0u);

    module->queueStaticMeshLoad(mesh);
    EXPECT_EQ(mesh->getReferenceCount(), 1);
    // Stopping drops the queue's reference without a load, then deletes the live resources.
    module->stop();
    EXPECT_EQ(meshRecord.releases, 1);
    EXPECT_EQ(meshRecord.referencesAtRelease, 1);
    EXPECT_EQ(meshRecord.meshLoads, 0);
    EXPECT_EQ(meshRecord.deletions, 1);
    EXPECT_EQ(module->getRegisteredResourceCount(makeClassId("SMRe")), 0u);
}

TEST_F(PhysicsModuleTest, QueuedMeshesLoadOrAreReportedAndTheQueueReferenceGoes)
{
    ASSERT_TRUE(module->start());
    qz::test::ScratchFolder folder;
    const std::string present = folder.write("mesh.smcook", "cooked bytes");
    const std::string missing = folder.path("missing.smcook");
    struct Case
    {
        std::string fileName;
        bool meshMade;
        std::string message;
    };
    const Case cases[] = {
        {present, true, ""},
        {present, false, "warning PhysicsModule - Failed to load static mesh (" + present + ")"},
        {missing, true, "warning PhysicsModule - Failed to open static mesh file (" + missing + ")"},
    };
    for (const Case& c : cases)
    {
        world.logger.lines.clear();
        TestPhysicsResource::Record record;
        auto* mesh = dynamic_cast<TestPhysicsResource*>(world.createResource(makeClassId("SMRe")));
        mesh->record = &record;
        mesh->meshLoadSucceeds = c.meshMade;
        mesh->setFileName(qz::string::DynamicString(c.fileName.c_str()));
        // A user's reference starts the load, which queues it.
        mesh->addReference();
        ASSERT_EQ(mesh->getLoadState(), ResourceBase::LOAD_STATE_LOADING);
        module->queueStaticMeshLoad(mesh);
        module->processResourceQueues();
        EXPECT_EQ(record.releases, 1) << c.message;
        EXPECT_EQ(mesh->getReferenceCount(), 1) << c.message;
        EXPECT_EQ(mesh->getLoadState(),
                  c.message.empty() ? ResourceBase::LOAD_STATE_LOADED : ResourceBase::LOAD_STATE_NOT_LOADED)
            << c.message;
        if (c.message.empty())
            EXPECT_EQ(record.meshLoads, 1);
        else
            EXPECT_TRUE(contains(world.logger.lines, c.message)) << c.message;
        mesh->record = nullptr;
    }
    module->stop();
}

TEST_F(PhysicsModuleTest, UnloadedPartDataIsDeletedAtTheFollowingReleaseProcessing)
{
    ASSERT_TRUE(module->start());
    auto* compound = dynamic_cast<TestPhysicsResource*>(world.createResource(makeClassId("CCMR")));
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(module->getRegisteredResourceCount(makeClassId("CCMR")), 1u);
    int deletions = 0;
    compound->partData = new CountedPartData(deletions);
    module->queueCompoundMeshUnload(compound);
    module->processReleaseQueues();
    EXPECT_EQ(compound->partData, nullptr);
    EXPECT_EQ(deletions, 0);
    module->processResourceQueues();
    EXPECT_EQ(deletions, 1);

    // Data still waiting when the module stops is deleted then.
    compound->partData = new CountedPartData(deletions);
    module->queueCompoundMeshUnload(compound);
    module->processReleaseQueues();
    module->stop();
    EXPECT_EQ(deletions, 2);
}

TEST_F(PhysicsModuleTest, NullResourcesAreLoadedDefaultsOfTheirClasses)
{
    ASSERT_TRUE(module->start());
    module->createNullResources();
    for (const std::uint32_t classId : {makeClassId("SMRe"), makeClassId("CCMR"), makeClassId("RaRs")})
    {
        ResourceBase* resource = world.resourceManager.getDefaultResource(classId);
        ASSERT_NE(resource, nullptr) << classId;
        EXPECT_EQ(resource->getLoadState(), ResourceBase::LOAD_STATE_LOADED) << classId;
        EXPECT_NE(resource->getFlags() & 0x80u, 0u) << classId;
        EXPECT_EQ(resource->getResourceFlags() & ResourceBase::RESOURCE_UNLOAD_WHEN_UNREFERENCED, 0u) << classId;
    }
    // No convex mesh class exists here: nothing is made for it.
    EXPECT_EQ(world.resourceManager.getDefaultResource(makeClassId("CxMR")), nullptr);
    module->stop();
}

} // namespace
} // namespace qz::physics::test
