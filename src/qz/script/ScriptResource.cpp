#include "qz/script/ScriptResource.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/script/ScriptModule.h"

namespace qz::script {

ScriptResource::ScriptResource(qz::engine::base::EnvHolderBase* environment) : ResourceBase(environment)
{
    if (ScriptModule* module = ScriptModule::findInEnvironment(getEnvironment()))
        module->trackScriptResource(this);
    setStatisticsCategory(STATISTICS_CATEGORY);
}

ScriptResource::~ScriptResource()
{
    if (ScriptModule* module = ScriptModule::findInEnvironment(getEnvironment()))
        module->untrackScriptResource(this);
    // The base destructor can no longer reach this class's unload step.
    unload();
}

void ScriptResource::doLoad()
{
    onLoaded();
}

void ScriptResource::doUnload()
{
    onUnloaded();
}

bool ScriptResource::isScriptSaveNeeded() const
{
    return false;
}

bool ScriptResource::hasResourceScript() const
{
    return false;
}

QZ_REFLECT(ScriptResource, "ScrR", 1, "script", "EditorHint_Icon_Resource")
{
}

QZ_FACTORY(ScriptResource, EnvPointer, "qz::script::EnvPointer", 1);

} // namespace qz::script
