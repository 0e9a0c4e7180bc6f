#include "ResourceTestWorld.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectManagerTestSupport.h"

#include "../objectbase/ReflectTestClasses.h"

namespace qz::engine::base::resourcebase::test {

TestTextureResource::TestTextureResource(EnvHolderBase* environment) : ResourceBase(environment)
{
    setStatisticsCategory(STATISTICS_CATEGORY);
}

TestTextureResource::~TestTextureResource()
{
    unload();
}

void TestTextureResource::doLoad()
{
    ++loads;
    if (!deferLoad)
        finishLoad();
}

void TestTextureResource::finishLoad()
{
    setMemoryUsed(bytes);
    setGraphicsMemoryUsed(graphicsBytes);
    onLoaded();
}

void TestTextureResource::doUnload()
{
    ++unloads;
    onUnloaded();
}

TestModelResource::TestModelResource(EnvHolderBase* environment) : TestTextureResource(environment)
{
    setStatisticsCategory(4);
}

ResourceTestWorld::ResourceTestWorld()
    : resourceManagerHolder(std::make_unique<ResourceManager>(&manager, &fileManager)),
      resourceManager(*resourceManagerHolder)
{
    fileManager.addPackage(files);
    baseEnv.objectManager = &manager;
    baseEnv.identityManager = &manager;
    // Every class registers with the process's test state.
    baseEnv.luaState = &objectbase::test::registeredState();
    resourceEnv = new ResourceEnv;
    resourceEnv->resourceManager = &resourceManager;
    resourceEnv->statsListener = &stats;
    resourceEnv->buildTypeSource = &buildType;
    resourceEnv->parentEnvs = {&baseEnv};
    // The holder owns the resource record and the table.
    environment = std::make_unique<EnvPointer>(resourceEnv, nullptr);
    const char* name = "qz::engine::base::resourcebase::EnvPointer";
    folderFactory = std::make_unique<ResourcePathNodeFactory>(environment.get(), name, true);
    rootFactory = std::make_unique<ResourceRootFactory>(environment.get(), name, true);
    dummyFactory = std::make_unique<DummyResourceHolderFactory>(
        getEnvPointer<qz::engine::base::EnvPointer>(*environment->getTable()), "qz::engine::base::EnvPointer", true);
    textureFactory = std::make_unique<objectbase::ObjectFactory<TestTextureResource, EnvPointer>>(
        environment.get(), name, true);
    modelFactory =
        std::make_unique<objectbase::ObjectFactory<TestModelResource, EnvPointer>>(environment.get(), name, true);
    manager.registerFactory(folderFactory.get());
    manager.registerFactory(rootFactory.get());
    manager.registerFactory(dummyFactory.get());
    manager.registerFactory(textureFactory.get());
    manager.registerFactory(modelFactory.get());
    manager.start();
    root = create<ResourceRoot>();
    resourceManager.setRoot(root);
    resourceManager.addResourceExtension("tga", textureClassId());
    resourceManager.addResourceExtension("png", textureClassId());
    resourceManager.addResourceExtension("q3d", modelClassId());
}

ResourceTestWorld::~ResourceTestWorld()
{
    // A test may have deleted the manager already.
    if (resourceManagerHolder != nullptr)
        resourceManagerHolder->deleteDummyResources();
    objectbase::test::deleteAllObjects(manager);
    manager.stop();
    resourceManagerHolder.reset();
}

std::uint32_t ResourceTestWorld::countObjects() const
{
    std::uint32_t count = 0;
    for (std::uint32_t at = manager.begin(1); at != manager.end(1); at = manager.next(1, at))
        ++count;
    return count;
}

QZ_REFLECT(TestTextureResource, "rTex", 1, "test.resourcebase", "") {}
QZ_REFLECT(TestModelResource, "rMod", 1, "test.resourcebase", "") {}

} // namespace qz::engine::base::resourcebase::test
