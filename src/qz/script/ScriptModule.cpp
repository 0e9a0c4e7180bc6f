#include "qz/script/ScriptModule.h"

#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/script/ScriptResource.h"

namespace qz::script {

namespace resourcebase = qz::engine::base::resourcebase;

namespace {

resourcebase::ResourceManager* resourceManagerOf(const qz::engine::base::EnvTable* table)
{
    resourcebase::ResourceEnv* env = resourcebase::findResourceEnv(table);
    return env != nullptr ? env->resourceManager : nullptr;
}

} // namespace

void ScriptResourceTracker::deleteAll()
{
    m_deleting = true;
    resourcebase::ResourceManager* manager = resourceManagerOf(m_context);
    // Deleting a resource never touches the list (the flag is set), so the walk by index
    // sees every entry once.
    for (std::uint32_t i = 0; i < m_resources.size(); ++i)
    {
        ScriptResource* resource = m_resources[i];
        if (manager != nullptr)
            manager->deleteResource(resource);
        else if (qz::engine::base::objectbase::ObjectManager* objectManager = resource->getObjectManager())
            objectManager->deleteObject(resource);
    }
    m_resources.clearAndFree();
    m_deleting = false;
}

ScriptModule::ScriptModule(EnvPointer* environment)
    : AbstractModule(environment), m_tracker(environment != nullptr ? environment->getTable() : nullptr)
{
    if (resourcebase::ResourceManager* manager = resourceManagerOf(getEnvironment()))
        manager->addResourceExtension("lua", qz::engine::base::objectbase::makeClassId("ScrR"));
    if (ScriptEnv* env = findScriptEnv(getEnvironment()); env != nullptr && env->scriptModule == nullptr)
        env->scriptModule = this;
}

ScriptModule::~ScriptModule()
{
    if (ScriptEnv* env = findScriptEnv(getEnvironment()); env != nullptr && env->scriptModule == this)
        env->scriptModule = nullptr;
}

void ScriptModule::stop()
{
    m_tracker.deleteAll();
    AbstractModule::stop();
}

void ScriptModule::trackScriptResource(ScriptResource* resource)
{
    m_tracker.track(resource);
}

void ScriptModule::untrackScriptResource(ScriptResource* resource)
{
    if (!m_tracker.isDeleting())
        m_tracker.untrack(resource);
}

ScriptModule* ScriptModule::findInEnvironment(const qz::engine::base::EnvTable* table)
{
    ScriptEnv* env = findScriptEnv(table);
    return env != nullptr ? env->scriptModule : nullptr;
}

QZ_REFLECT(ScriptModule, "ScrM", 1, "script", "")
{
    r.property("StripDebugInfo", &ScriptModule::getStripDebugInfo, &ScriptModule::setStripDebugInfo, true,
               "EditorUserPreference");
    r.property("NoRuntimeGarbageCollection", &ScriptModule::getNoRuntimeGarbageCollection,
               &ScriptModule::setNoRuntimeGarbageCollection, false, "EditorUserPreference");
    r.function("triggerAssert", &ScriptModule::triggerAssert);
}

QZ_FACTORY(ScriptModule, EnvPointer, "qz::script::EnvPointer", 1);

} // namespace qz::script
