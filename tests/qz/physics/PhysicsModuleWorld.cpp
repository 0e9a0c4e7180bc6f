#include "PhysicsModuleWorld.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

#include "../engine/base/objectbase/ReflectTestClasses.h"
#include "qz/engine/base/objectbase/ObjectManagerTestSupport.h"

namespace qz::physics::test {

namespace objectbase = qz::engine::base::objectbase;

const char* const INIT_SCRIPT_COPY = R"lua(
-- Start-up script of the physics module: names the collision groups, says which of them
-- collide and which collisions are reported, and sets the gravity. Runs once when the
-- module starts, with the module as the global physicsModule.

local Group = engine.component.AbstractPhysicsComponent

-- The game's names of the groups it uses.
CollisionGroupStatic = Group.CollisionGroup0
CollisionGroupDynamic = Group.CollisionGroup1
CollisionGroupCharacter = Group.CollisionGroup2
CollisionGroupContainment = Group.CollisionGroup3
CollisionGroupDebris = Group.CollisionGroup4
CollisionGroupTrigger = Group.CollisionGroup5
CollisionGroupNoCollision = Group.CollisionGroupDisabled

-- Rows in group order: Static, Dynamic, Character, Containment, Debris, Trigger; the groups
-- not listed collide with nothing.
local collisions = {
    [CollisionGroupStatic]      = {0, 1, 1, 0, 1, 0},
    [CollisionGroupDynamic]     = {1, 1, 1, 1, 1, 1},
    [CollisionGroupCharacter]   = {1, 1, 1, 1, 0, 1},
    [CollisionGroupContainment] = {0, 1, 1, 0, 0, 0},
    [CollisionGroupDebris]      = {1, 1, 0, 0, 0, 0},
    [CollisionGroupTrigger]     = {0, 1, 1, 0, 0, 0},
}
local reports = {
    [CollisionGroupStatic]      = {0, 1, 1, 0, 0, 0},
    [CollisionGroupDynamic]     = {1, 1, 1, 0, 0, 0},
    [CollisionGroupCharacter]   = {1, 1, 0, 0, 0, 0},
}

for group, row in pairs(collisions) do
    physicsModule:setGroupCollisions(group, row)
end
for group, row in pairs(reports) do
    physicsModule:setGroupContactReports(group, row)
end

physicsModule:setPropertyValue(physicsModule:findPropertyIndexByName("Gravity"), VC3(0, -9.81, 0))
)lua";

PhysicsModuleWorld::PhysicsModuleWorld(bool withInitScript)
{
    if (withInitScript)
        files.files["data/script/physics/init.lub"] = INIT_SCRIPT_COPY;
    // The classes register once per run, into the one test state; this reads its scripts
    // from the test's files.
    state = std::make_unique<qz::script::LuaState>(&files, objectbase::test::registeredState().getLuaState(),
                                                   "global");
    baseEnv.objectManager = &manager;
    baseEnv.identityManager = &manager;
    baseEnv.luaState = state.get();
    resourceEnv.resourceManager = &resourceManager;
    resourceEnv.parentEnvs = {&baseEnv};
    moduleEnv.parentEnvs = {&baseEnv};
    auto* physicsEnv = new qz::engine::module::ResourceModuleLevelEnv;
    physicsEnv->resourceManager = &resourceManager;
    physicsEnv->parentEnvs = {&moduleEnv, &resourceEnv, &baseEnv};
    environment = std::make_unique<EnvPointer>(physicsEnv, nullptr);
    const char* name = "qz::physics::EnvPointer";
    factories.push_back(std::make_unique<PhysicsModuleFactory>(environment.get(), name, true));
    factories.push_back(
        std::make_unique<objectbase::ObjectFactory<TestStaticMeshResource, EnvPointer>>(environment.get(), name, true));
    factories.push_back(std::make_unique<objectbase::ObjectFactory<TestCompoundMeshResource, EnvPointer>>(
        environment.get(), name, true));
    factories.push_back(std::make_unique<objectbase::ObjectFactory<TestRagdollConfigResource, EnvPointer>>(
        environment.get(), name, true));
    for (const auto& factory : factories)
        manager.registerFactory(factory.get());
    manager.start();
}

PhysicsModuleWorld::~PhysicsModuleWorld()
{
    objectbase::test::deleteAllObjects(manager);
    manager.stop();
    lua_pushnil(lua());
    lua_setglobal(lua(), "physicsModule");
}

PhysicsModule* PhysicsModuleWorld::createModule()
{
    auto* module =
        dynamic_cast<PhysicsModule*>(manager.createObject(PhysicsModule::getStaticObjectClass()->getClassId()));
    if (module != nullptr)
        module->setLogger(&logger);
    return module;
}

qz::engine::base::resourcebase::ResourceBase* PhysicsModuleWorld::createResource(std::uint32_t classId)
{
    return dynamic_cast<qz::engine::base::resourcebase::ResourceBase*>(manager.createObject(classId));
}

TestPhysicsResource::TestPhysicsResource(qz::engine::base::EnvHolderBase* environment) : ResourceBase(environment)
{
}

void TestPhysicsResource::registerWithModule()
{
    if (PhysicsModule* module = PhysicsModule::findInEnvironment(getEnvironment()))
        module->registerPhysicsResource(this);
}

TestPhysicsResource::~TestPhysicsResource()
{
    if (PhysicsModule* module = PhysicsModule::findInEnvironment(getEnvironment()))
        module->unregisterPhysicsResource(this);
    delete partData;
    if (record != nullptr)
        ++record->deletions;
}

void TestPhysicsResource::release()
{
    if (record != nullptr)
    {
        ++record->releases;
        record->referencesAtRelease = getReferenceCount();
    }
    ResourceBase::release();
}

bool TestPhysicsResource::createPhysicsMesh(qz::platform::phys::Sdk&, qz::platform::phys::ByteInput&)
{
    if (record != nullptr)
        ++record->meshLoads;
    return meshLoadSucceeds;
}

CompoundMeshData* TestPhysicsResource::takeCompoundPartData()
{
    CompoundMeshData* data = partData;
    partData = nullptr;
    return data;
}

QZ_REFLECT(TestPhysicsResource, "tPhR", 1, "test.physics", "")
{
}

QZ_REFLECT(TestStaticMeshResource, "SMRe", 1, "test.physics", "")
{
}

QZ_REFLECT(TestCompoundMeshResource, "CCMR", 1, "test.physics", "")
{
}

QZ_REFLECT(TestRagdollConfigResource, "RaRs", 1, "test.physics", "")
{
}

} // namespace qz::physics::test
