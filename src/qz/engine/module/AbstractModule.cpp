#include "qz/engine/module/AbstractModule.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::module {

AbstractModule::AbstractModule(qz::engine::base::EnvHolderBase* environment) : AbstractModuleTreeObject(environment)
{
}

AbstractModule::~AbstractModule() = default;

void AbstractModule::onModulesStarted() {}

std::int32_t AbstractModule::getModuleCode() const
{
    return 0;
}

QZ_REFLECT(AbstractModule, "AMod", 1, "engine.module", "")
{
}

} // namespace qz::engine::module
