#pragma once

#include "qz/engine/base/EnvHolder.h"
#include "qz/engine/base/EnvPointer.h"

#include <tuple>

namespace qz::engine::type {
class AbstractMaterialManager;
}

namespace qz::engine::base::typebase {

class ITypeModifier;
class TypeManager;

/// The type environment's record: what types reach through their environment table.
struct TypeEnv
{
    /// Installed by the environment's owner; types only call it.
    ITypeModifier* typeModifier = nullptr;
    TypeManager* typeManager = nullptr;
    /// Where material types announce themselves; set by the game state, may be null.
    qz::engine::type::AbstractMaterialManager* materialManager = nullptr;
    /// The base environment the types' nodes live in (their object manager).
    std::tuple<BaseEnv*> parentEnvs{nullptr};
};

/// The holder of the type environment, registered under
/// "qz::engine::base::typebase::EnvPointer"; it brings the base environment's holder into
/// the same table.
class EnvPointer : public EnvHolder<EnvPointer, TypeEnv, qz::engine::base::EnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

/// The type record of an environment table, or null when the table is null or has none.
inline TypeEnv* findTypeEnv(const EnvTable* table)
{
    if (table == nullptr || !hasEnvPointer<EnvPointer>(*table))
        return nullptr;
    return getEnvPointer<EnvPointer>(*table)->getEnv();
}

} // namespace qz::engine::base::typebase
