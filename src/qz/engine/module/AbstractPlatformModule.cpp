#include "qz/engine/module/AbstractPlatformModule.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::module {

AbstractPlatformModule::AbstractPlatformModule(qz::engine::base::EnvHolderBase* environment)
    : AbstractModule(environment)
{
}

AbstractPlatformModule::~AbstractPlatformModule() = default;

QZ_REFLECT(AbstractPlatformModule, "APLA", 1, "engine.module", "")
{
    // The platform module's properties hold these; scripts compare against them.
    if (lua_State* L = r.getLuaState())
    {
        qz::engine::base::EnumType<BuildType>::registerToLua(L);
        qz::engine::base::EnumType<PlatformType>::registerToLua(L);
        qz::engine::base::EnumType<Platform>::registerToLua(L);
    }
}

} // namespace qz::engine::module
