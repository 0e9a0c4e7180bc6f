#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/IInstanceNetSyncer.h"
#include "qz/script/LuaWrapper.h"

namespace qz::engine::base::typebase {
class TypeBase;
}

namespace qz::engine::component {

class AbstractPhysicsComponent;

/// An instance given to a sync operation from a script: unlike a plain instance argument,
/// nil is refused, so that no missing instance reaches the peers' announcements.
struct SyncedInstanceArgument
{
    qz::engine::base::InstanceBase* instance = nullptr;
};

/// The interface of the one component per instance that carries the instance's network
/// synchronisation. It is the instance's net syncer too: scripts reach the syncer's
/// operations on the component, and each call lands on the implementation's override.
class AbstractNetSyncComponent : public qz::engine::base::ComponentBase, public qz::engine::base::IInstanceNetSyncer
{
    QZ_OBJECT(AbstractNetSyncComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// Changes the type of instance from from to to in a way every peer follows.
    virtual void doSyncedTypeChange(qz::engine::base::InstanceBase* instance,
                                    const qz::engine::base::typebase::TypeBase* from,
                                    const qz::engine::base::typebase::TypeBase* to) = 0;
    /// Gives the body's owner and the instances of the bodies connected to it the master.
    virtual void setMasterOfConnectedBodies(AbstractPhysicsComponent* body, qz::engine::base::Master master) = 0;

    /// A syncer operation called on this component's syncer part, for the script bindings.
    template <auto Method, typename... Args>
    auto callSyncer(Args... args)
    {
        return (static_cast<IInstanceNetSyncer*>(this)->*Method)(args...);
    }
    template <auto Method, typename... Args>
    auto callSyncerConst(Args... args) const
    {
        return (static_cast<const IInstanceNetSyncer*>(this)->*Method)(args...);
    }
    void syncInstanceCreationFromLua(SyncedInstanceArgument instance) { syncInstanceCreation(instance.instance); }
    void syncInstanceDeletionFromLua(SyncedInstanceArgument instance) { syncInstanceDeletion(instance.instance); }
};

} // namespace qz::engine::component

namespace qz::script {

template <>
struct LuaArgument<qz::engine::component::SyncedInstanceArgument>
{
    static bool read(lua_State* L, int index, qz::engine::component::SyncedInstanceArgument& out);
};

} // namespace qz::script
