#include "FilteringTestWorld.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

#include "../engine/base/objectbase/ReflectTestClasses.h"
#include "qz/engine/base/objectbase/ObjectManagerTestSupport.h"

namespace qz::filtering::test {

qz::script::LuaState& registeredState()
{
    return qz::engine::base::objectbase::test::registeredState();
}

FilteringTestWorld::FilteringTestWorld(qz::script::LuaState* state)
{
    baseEnv.objectManager = &manager;
    baseEnv.identityManager = &manager;
    baseEnv.luaState = state;
    resourceEnv.resourceManager = &resourceManager;
    resourceEnv.parentEnvs = {&baseEnv};
    auto* filteringEnv = new FilteringEnv;
    filteringEnv->parentEnvs = {&resourceEnv};
    // The top holder owns the filtering record and the table.
    environment = std::make_unique<EnvPointer>(filteringEnv, nullptr);
    moduleFactory = std::make_unique<FilteringModuleFactory>(environment.get(), "qz::filtering::EnvPointer", true);
    resourceFactory = std::make_unique<FilterResourceFactory>(environment.get(), "qz::filtering::EnvPointer", true);
    manager.registerFactory(moduleFactory.get());
    testResourceFactory = std::make_unique<qz::engine::base::objectbase::ObjectFactory<TestResource, EnvPointer>>(
        environment.get(), "qz::filtering::EnvPointer", true);
    manager.registerFactory(resourceFactory.get());
    manager.registerFactory(testResourceFactory.get());
    manager.start();
}

FilteringTestWorld::~FilteringTestWorld()
{
    // Filter resources first, so that the module sees them go; then whatever is left.
    for (FilterResource* resource : liveFilterResources())
        manager.deleteObject(resource);
    qz::engine::base::objectbase::test::deleteAllObjects(manager);
    manager.stop();
}

FilteringModule* FilteringTestWorld::createModule()
{
    return dynamic_cast<FilteringModule*>(manager.createObject(FilteringModule::getStaticObjectClass()->getClassId()));
}

FilterResource* FilteringTestWorld::addFilter(const char* fileName)
{
    return dynamic_cast<FilterResource*>(resourceManager.manuallyAddFile(qz::string::DynamicString(fileName)));
}

TestResource* FilteringTestWorld::createTestResource()
{
    return dynamic_cast<TestResource*>(manager.createObject(TestResource::getStaticObjectClass()->getClassId()));
}

std::vector<FilterResource*> FilteringTestWorld::liveFilterResources() const
{
    std::vector<FilterResource*> resources;
    const std::uint32_t kind = 1;
    for (std::uint32_t at = manager.begin(kind); at != manager.end(kind); at = manager.next(kind, at))
    {
        if (auto* resource = dynamic_cast<FilterResource*>(manager.getObjectAt(kind, at)))
            resources.push_back(resource);
    }
    return resources;
}

QZ_REFLECT(TestEntity, "tEnt", 3, "test.filtering", "")
{
}

QZ_REFLECT(TestAreaEntity, "ArEn", 3, "test.filtering", "")
{
}

QZ_REFLECT(TestAudioEntity, "AuEn", 3, "test.filtering", "")
{
}

QZ_REFLECT(TestLightEntity, "Ligh", 3, "test.filtering", "")
{
}

QZ_REFLECT(TestLegacyUnitEntity, "LUEn", 3, "test.filtering", "")
{
}

QZ_REFLECT(TestHelperEntity, "HeEn", 3, "test.filtering", "")
{
}

QZ_REFLECT(TestTriggerEntity, "TrEn", 3, "test.filtering", "")
{
}

QZ_REFLECT(TestPhysicsComponent, "tPhC", 3, "test.filtering", "")
{
}

QZ_REFLECT(TestModelComponent, "tMdC", 3, "test.filtering", "")
{
}

QZ_REFLECT(TestResource, "tRes", 1, "test.filtering", "")
{
}

QZ_REFLECT(TestModelResource, "MRes", 1, "test.filtering", "")
{
}

QZ_REFLECT(TestTextureResource, "TexR", 1, "test.filtering", "")
{
}

QZ_REFLECT(TestAnimationResource, "ARes", 1, "test.filtering", "")
{
}

QZ_REFLECT(TestAudioResource, "tAuR", 1, "test.filtering", "")
{
}

} // namespace qz::filtering::test
