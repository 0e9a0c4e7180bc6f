#pragma once

#include "qz/engine/base/EnvHolder.h"

namespace qz::script {
class LuaState;
}

namespace qz::engine::base::objectbase {
class ObjectManager;
}

namespace qz::engine::base {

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
