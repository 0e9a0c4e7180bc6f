#pragma once

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/script/EnvPointer.h"
#include "qz/script/ScriptModule.h"
#include "qz/script/ScriptResource.h"

#include "qz/engine/base/objectbase/ObjectManagerTestSupport.h"
#include "qz/sys/RecordingLogger.h"

#include "../engine/base/objectbase/ReflectTestClasses.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qz::script::test {

/// An application-level object manager with a resource manager and the scripting
/// environment wired as start-up wires them: the script module and script resource
/// factories bound to the scripting holder, whose table also holds the resource and base
/// environments. The Lua state is the process's registered test state.
class ScriptTestWorld
{
public:
    ScriptTestWorld()
    {
        baseEnv.objectManager = &manager;
        baseEnv.identityManager = &manager;
        baseEnv.luaState = &qz::engine::base::objectbase::test::registeredState();
        resourceEnv.resourceManager = &resourceManager;
        resourceEnv.parentEnvs = {&baseEnv};
        auto* scriptEnv = new ScriptEnv;
        scriptEnv->parentEnvs = {&resourceEnv};
        // The top holder owns the scripting record and the table.
        environment = std::make_unique<EnvPointer>(scriptEnv, nullptr);
        moduleFactory = std::make_unique<ScriptModuleFactory>(environment.get(), "qz::script::EnvPointer", true);
        resourceFactory =
            std::make_unique<ScriptResourceFactory>(environment.get(), "qz::script::EnvPointer", true);
        manager.registerFactory(moduleFactory.get());
        manager.registerFactory(resourceFactory.get());
        manager.start();
    }

    ~ScriptTestWorld()
    {
        // Resources first, so that the module sees them go; then whatever is left.
        for (ScriptResource* resource : liveResources())
            manager.deleteObject(resource);
        qz::engine::base::objectbase::test::deleteAllObjects(manager);
        manager.stop();
    }

    ScriptModule* createModule()
    {
        return dynamic_cast<ScriptModule*>(manager.createObject(ScriptModule::getStaticObjectClass()->getClassId()));
    }

    /// The script resource of a data file, made as the resource tree makes it.
    ScriptResource* addScript(const char* fileName)
    {
        return dynamic_cast<ScriptResource*>(resourceManager.manuallyAddFile(qz::string::DynamicString(fileName)));
    }

    std::vector<ScriptResource*> liveResources() const
    {
        std::vector<ScriptResource*> resources;
        const std::uint32_t kind = 1;
        for (std::uint32_t at = manager.begin(kind); at != manager.end(kind); at = manager.next(kind, at))
        {
            if (auto* resource = dynamic_cast<ScriptResource*>(manager.getObjectAt(kind, at)))
                resources.push_back(resource);
        }
        return resources;
    }

    qz::sys::test::RecordingLogger logger;
    qz::engine::base::GUIDGenerator generator{&logger};
    qz::engine::base::handle::UHTables handles{nullptr, qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &logger};
    qz::engine::base::objectbase::ObjectManager manager{
        nullptr, &handles, &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
    qz::engine::base::resourcebase::ResourceManager resourceManager{&manager};
    qz::engine::base::BaseEnv baseEnv;
    qz::engine::base::resourcebase::ResourceEnv resourceEnv;
    std::unique_ptr<EnvPointer> environment;
    std::unique_ptr<ScriptModuleFactory> moduleFactory;
    std::unique_ptr<ScriptResourceFactory> resourceFactory;
};

} // namespace qz::script::test
