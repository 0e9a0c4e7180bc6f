#include "qz/BenchRatio.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/sys/SilentLogger.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/engine/base/resourcebase/ResourceRoot.h"
#include "qz/script/LuaState.h"
#include "qz/sys/ILogger.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Look-ups over 50,000 resources: a resource by its name (the object manager's name index)
// and a file's resource class by its extension, beside a std::unordered_map look-up of
// the same names. A reference to a loaded resource and a load-unload cycle are timed too.

namespace qz::bench::resourcemanager {

using namespace qz::engine::base;
using namespace qz::engine::base::resourcebase;
using qz::string::DynamicString;

constexpr int RESOURCE_COUNT = 50000;


/// A resource that loads and unloads at once.
class BenchResource : public ResourceBase
{
    QZ_OBJECT(BenchResource, ResourceBase)
public:
    explicit BenchResource(EnvHolderBase* environment = nullptr) : ResourceBase(environment) {}
    ~BenchResource() override { unload(); }
    void doLoad() override { onLoaded(); }
    void doUnload() override { onUnloaded(); }
};

QZ_REFLECT(BenchResource, "bRes", 1, "bench.resourcebase", "") {}

/// An object manager and a resource manager holding RESOURCE_COUNT resources under the
/// root, made once for every benchmark of the file.
struct World
{
    World()
    {
        static qz::script::LuaState state(nullptr, nullptr, "global");
        StaticObjectInitializer::getInstance()->registerAllToLua(&state);
        baseEnv.objectManager = &manager;
        baseEnv.identityManager = &manager;
        auto* env = new ResourceEnv;
        env->resourceManager = &resourceManager;
        env->parentEnvs = {&baseEnv};
        environment = std::make_unique<resourcebase::EnvPointer>(env, nullptr);
        const char* name = "qz::engine::base::resourcebase::EnvPointer";
        rootFactory = std::make_unique<ResourceRootFactory>(environment.get(), name, true);
        resourceFactory =
            std::make_unique<objectbase::ObjectFactory<BenchResource, resourcebase::EnvPointer>>(environment.get(),
                                                                                                 name, true);
        manager.registerFactory(rootFactory.get());
        manager.registerFactory(resourceFactory.get());
        manager.start();
        manager.reserveUHCapacity(1, RESOURCE_COUNT + 16);
        resourceManager.setRoot(
            dynamic_cast<ResourceBase*>(manager.createObject(ResourceRoot::getStaticObjectClass()->getClassId())));
        const char* extensions[] = {"tga", "png", "dds", "q3d", "anm", "ttf", "lua", "bnk"};
        for (const char* extension : extensions)
            resourceManager.addResourceExtension(extension, BenchResource::getStaticObjectClass()->getClassId());
        for (int i = 0; i < RESOURCE_COUNT; ++i)
        {
            const std::string text = "data/level" + std::to_string(i % 97) + "/resource" + std::to_string(i) + "." +
                                     extensions[i % 8];
            names.emplace_back(text.c_str());
            texts.push_back(text);
            ResourceBase* resource = resourceManager.manuallyAddFile(names.back());
            map.emplace(text, resource);
        }
    }

    qz::sys::SilentLogger logger;
    GUIDGenerator generator{&logger};
    handle::UHTables handles{nullptr, handle::DEFAULT_LEVEL_OF_KIND, &logger};
    objectbase::ObjectManager manager{nullptr, &handles, &handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
    ResourceManager resourceManager{&manager};
    BaseEnv baseEnv;
    std::unique_ptr<resourcebase::EnvPointer> environment;
    std::unique_ptr<ResourceRootFactory> rootFactory;
    std::unique_ptr<objectbase::ObjectFactory<BenchResource, resourcebase::EnvPointer>> resourceFactory;
    std::vector<DynamicString> names;
    std::vector<std::string> texts;
    std::unordered_map<std::string, ResourceBase*> map;
};

World& world()
{
    // Kept until exit: tearing 50,000 resources down is not what is measured.
    static World* made = new World;
    return *made;
}

/// Look-ups per timed pass, visiting the names in a scattered order as look-ups of a
/// level's data would.
constexpr std::size_t PASS = 1024;

std::size_t nextIndex(std::size_t index)
{
    return (index + 7919) % RESOURCE_COUNT;
}

/// The same names looked up in a std::unordered_map keyed by their text.
void mapPass(World& w, std::size_t start)
{
    for (std::size_t i = 0, index = start; i < PASS; ++i, index = nextIndex(index))
        benchmark::DoNotOptimize(w.map.find(w.texts[index]));
}

/// findResourceByName against the map: "x_map" is its time over the map's (goal: at most 2).
void BM_FindResourceByName(benchmark::State& state)
{
    World& w = world();
    std::size_t start = 0;
    qz::bench::measureAgainst(
        state, "x_map",
        [&] {
            for (std::size_t i = 0, index = start; i < PASS; ++i, index = nextIndex(index))
                benchmark::DoNotOptimize(w.resourceManager.findResourceByName(w.names[index]));
            start = nextIndex(start);
        },
        [&] { mapPass(w, start); });
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * PASS));
}
BENCHMARK(BM_FindResourceByName)->UseManualTime();

/// getResourceClassByFilename against the map (goal: at most 2).
void BM_GetResourceClassByFilename(benchmark::State& state)
{
    World& w = world();
    std::size_t start = 0;
    qz::bench::measureAgainst(
        state, "x_map",
        [&] {
            for (std::size_t i = 0, index = start; i < PASS; ++i, index = nextIndex(index))
                benchmark::DoNotOptimize(w.resourceManager.getResourceClassByFilename(w.texts[index].c_str()));
            start = nextIndex(start);
        },
        [&] { mapPass(w, start); });
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * PASS));
}
BENCHMARK(BM_GetResourceClassByFilename)->UseManualTime();

/// A reference to a loaded resource: count up and down, no load.
void BM_ReferenceLoadedResource(benchmark::State& state)
{
    ResourceBase* resource = world().resourceManager.findResourceByName(world().names[0]);
    resource->addReference();
    for (auto _ : state)
    {
        resource->addReference();
        resource->release();
    }
    resource->release();
}
BENCHMARK(BM_ReferenceLoadedResource);

/// The first reference loads, the last unloads.
void BM_LoadUnloadCycle(benchmark::State& state)
{
    ResourceBase* resource = world().resourceManager.findResourceByName(world().names[1]);
    for (auto _ : state)
    {
        resource->addReference();
        resource->release();
    }
}
BENCHMARK(BM_LoadUnloadCycle);

} // namespace qz::bench::resourcemanager
