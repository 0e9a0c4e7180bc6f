#include "qz/engine/component/AbstractNetSyncComponent.h"

#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/component/ComponentInterface.h"

#include <lua.hpp>

namespace qz::engine::component {

namespace {
using S = qz::engine::base::IInstanceNetSyncer;
using C = AbstractNetSyncComponent;
} // namespace

QZ_COMPONENT_INTERFACE(AbstractNetSyncComponent, "ANSC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_NetSyncComponent")
{
    r.function("hasLocalMaster", &C::callSyncerConst<&S::hasLocalMaster>);
    r.function("getMasterWeak", &C::callSyncerConst<&S::getMasterWeak>);
    r.function("setMasterToServer", &C::callSyncer<&S::setMasterToServer>);
    r.function("setMasterToClient", &C::callSyncer<&S::setMasterToClient, std::int32_t>);
    r.function("setMasterToLocal", &C::callSyncer<&S::setMasterToLocal>);
    r.function("forceMasterToServer", &C::callSyncer<&S::forceMasterToServer>);
    r.function("forceMasterToClient", &C::callSyncer<&S::forceMasterToClient, std::int32_t>);
    r.function("forceMasterToLocal", &C::callSyncer<&S::forceMasterToLocal>);
    r.function("getMaster", &C::callSyncerConst<&S::getMaster>);
    r.function("setMaster", &C::callSyncer<&S::setMaster, base::Master>);
    r.function("flush", &C::callSyncer<&S::flushFromLua>);
    r.function("syncInstanceCreation", &C::syncInstanceCreationFromLua);
    r.function("syncInstanceDeletion", &C::syncInstanceDeletionFromLua);
    r.function("isRestoringState", &C::callSyncerConst<&S::isRestoringState>);
    r.function("isReceivingState", &C::callSyncerConst<&S::isReceivingState>);
}

} // namespace qz::engine::component

namespace qz::script {

bool LuaArgument<qz::engine::component::SyncedInstanceArgument>::read(
    lua_State* L, int index, qz::engine::component::SyncedInstanceArgument& out)
{
    if (lua_isnoneornil(L, index))
        return false;
    return LuaArgument<qz::engine::base::InstanceBase*>::read(L, index, out.instance) && out.instance != nullptr;
}

} // namespace qz::script
