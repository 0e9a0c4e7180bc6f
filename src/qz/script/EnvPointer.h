#pragma once

#include "qz/engine/base/EnvHolder.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"

#include <tuple>

namespace qz::script {

class ScriptModule;

/// The scripting environment's record: how the script module's objects and the script
/// resources find one another.
struct ScriptEnv
{
    /// The script module of the environment once it exists; it enters and removes itself.
    ScriptModule* scriptModule = nullptr;
    /// The resource environment (and through it the base environment).
    std::tuple<qz::engine::base::resourcebase::ResourceEnv*> parentEnvs{nullptr};
};

/// The holder of the scripting environment, registered under "qz::script::EnvPointer"; it
/// brings the resource and base environments' holders into the same table.
class EnvPointer
    : public qz::engine::base::EnvHolder<EnvPointer, ScriptEnv, qz::engine::base::resourcebase::EnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

/// The scripting record of an environment table, or null when the table is null or has none.
inline ScriptEnv* findScriptEnv(const qz::engine::base::EnvTable* table)
{
    if (table == nullptr || !qz::engine::base::hasEnvPointer<EnvPointer>(*table))
        return nullptr;
    return qz::engine::base::getEnvPointer<EnvPointer>(*table)->getEnv();
}

} // namespace qz::script
