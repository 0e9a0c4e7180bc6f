#include "qz/engine/base/IInstanceNetSyncer.h"

#include "qz/engine/base/InstanceBase.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaWrapper.h"
#include "qz/script/ScriptClass.h"

namespace qz::engine::base {

void pushValue(lua_State* L, Master value)
{
    EnumType<Master>::getInfo().pushConstant(L, value);
}

bool IInstanceNetSyncer::isNetSyncComponent() const
{
    return false;
}

qz::script::ScriptClass& IInstanceNetSyncer::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "IInstanceNetSyncer", nullptr, nullptr);
    return scriptClass;
}

void IInstanceNetSyncer::registerToLua(qz::script::LuaState* state)
{
    lua_State* L = state != nullptr ? state->getLuaState() : nullptr;
    if (L == nullptr)
        return;
    EnumType<Master>::registerToLua(L);
    qz::script::ScriptClass& scriptClass = getScriptClass();
    scriptClass.registerToLua(L);
    using S = IInstanceNetSyncer;
    qz::script::bindClassFunction(L, scriptClass, "hasLocalMaster", &S::hasLocalMaster);
    qz::script::bindClassFunction(L, scriptClass, "getMasterWeak", &S::getMasterWeak);
    qz::script::bindClassFunction(L, scriptClass, "setMasterToServer", &S::setMasterToServer);
    qz::script::bindClassFunction(L, scriptClass, "setMasterToClient", &S::setMasterToClient);
    qz::script::bindClassFunction(L, scriptClass, "setMasterToLocal", &S::setMasterToLocal);
    qz::script::bindClassFunction(L, scriptClass, "forceMasterToServer", &S::forceMasterToServer);
    qz::script::bindClassFunction(L, scriptClass, "forceMasterToClient", &S::forceMasterToClient);
    qz::script::bindClassFunction(L, scriptClass, "forceMasterToLocal", &S::forceMasterToLocal);
    qz::script::bindClassFunction(L, scriptClass, "getMaster", &S::getMaster);
    qz::script::bindClassFunction(L, scriptClass, "setMaster", &S::setMaster);
    qz::script::bindClassFunction(L, scriptClass, "setMasterWeak", &S::setMasterWeak);
    qz::script::bindClassFunction(L, scriptClass, "flush", &S::flushFromLua);
    qz::script::bindClassFunction(L, scriptClass, "syncInstanceCreation", &S::syncInstanceCreation);
    qz::script::bindClassFunction(L, scriptClass, "syncInstanceDeletion", &S::syncInstanceDeletion);
    qz::script::bindClassFunction(L, scriptClass, "isRestoringState", &S::isRestoringState);
    qz::script::bindClassFunction(L, scriptClass, "isReceivingState", &S::isReceivingState);
}

} // namespace qz::engine::base

namespace qz::script {

bool LuaArgument<qz::engine::base::Master>::read(lua_State* L, int index, qz::engine::base::Master& out)
{
    std::int32_t value = 0;
    if (!qz::engine::base::EnumType<qz::engine::base::Master>::getInfo().readFromLua(L, index, value))
        return false;
    out = static_cast<qz::engine::base::Master>(value);
    return true;
}

} // namespace qz::script
