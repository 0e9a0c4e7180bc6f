#pragma once

#include "qz/engine/base/EnvHolder.h"
#include "qz/engine/base/EnvPointer.h"

#include <tuple>

namespace qz::engine::base::resourcebase {

class ResourceManager;
class IBuildTypeSource;
class IResourceStatsListener;

/// The resource environment's record: what resources and the subsystems that make them
/// reach through their environment table.
struct ResourceEnv
{
    /// The application's one resource manager.
    ResourceManager* resourceManager = nullptr;
    /// Whether a resource checks, at its first reference, that the running build includes
    /// and loads it. Off as the game sets the environment up.
    bool checkRunTimeReferences = false;
    /// Hears resource loads and unloads; null: nobody counts them.
    IResourceStatsListener* statsListener = nullptr;
    /// The running build (the platform module); null: only "BuildTypeAll" counts.
    const IBuildTypeSource* buildTypeSource = nullptr;
    /// The base environment the resources' nodes live in.
    std::tuple<BaseEnv*> parentEnvs{nullptr};
};

/// The holder of the resource environment, registered under
/// "qz::engine::base::resourcebase::EnvPointer"; it brings the base environment's holder
/// into the same table.
class EnvPointer : public EnvHolder<EnvPointer, ResourceEnv, qz::engine::base::EnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

/// The resource record of an environment table, or null when the table is null or has none.
inline ResourceEnv* findResourceEnv(const EnvTable* table)
{
    if (table == nullptr || !hasEnvPointer<EnvPointer>(*table))
        return nullptr;
    return getEnvPointer<EnvPointer>(*table)->getEnv();
}

} // namespace qz::engine::base::resourcebase
