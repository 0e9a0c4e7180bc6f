#pragma once

#include "qz/engine/base/EnvHolder.h"

namespace qz::script {
class LuaState;
}

namespace qz::engine::state {
class AbstractNetSyncer;
}

namespace qz::engine::base::objectbase {
class ObjectManager;
}

namespace qz::engine::base::eventbase {
class ObjectEventQueue;
}

namespace qz::engine::base::treebase {
class ChangedNodeList;
}

namespace qz::engine::base::typebase {
class TypeManager;
}

namespace qz::engine::base {

class InstanceDiffList;
class InstanceManager;

/// The base environment's record: the services every tree node of an environment reaches
/// through its environment table.
struct BaseEnv
{
    /// The manager that creates and deletes the environment's objects.
    objectbase::ObjectManager* objectManager = nullptr;
    /// The manager that keeps the GUID and name indexes the environment's nodes are renamed
    /// and re-keyed in.
    objectbase::ObjectManager* identityManager = nullptr;
    qz::script::LuaState* luaState = nullptr;

    // The services of the scene or state whose instances live in the environment (all
    // optional: null where the environment has none).
    typebase::TypeManager* typeManager = nullptr;
    eventbase::ObjectEventQueue* objectEventQueue = nullptr;
    InstanceManager* instanceManager = nullptr;
    /// The scene's record of what differs from its loaded level.
    InstanceDiffList* instanceDiffList = nullptr;
    /// The nodes changed since the list was last processed.
    treebase::ChangedNodeList* changedNodes = nullptr;
    /// Lets an instance's NetSyncMode leave NetSyncModeNotSupported (states set it from
    /// their own mode flag; scenes leave it clear).
    bool netSyncModeOverride = false;
    /// The session's syncer; null offline.
    qz::engine::state::AbstractNetSyncer* netSyncer = nullptr;
};

/// The holder of the base environment, registered under "qz::engine::base::EnvPointer".
class EnvPointer : public EnvHolder<EnvPointer, BaseEnv>
{
public:
    using EnvHolder::EnvHolder;
};

/// The base record of an environment table, or null when the table is null or has none.
inline BaseEnv* findBaseEnv(const EnvTable* table)
{
    if (table == nullptr || !hasEnvPointer<EnvPointer>(*table))
        return nullptr;
    return getEnvPointer<EnvPointer>(*table)->getEnv();
}

} // namespace qz::engine::base
