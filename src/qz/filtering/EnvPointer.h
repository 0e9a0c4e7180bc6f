#pragma once

#include "qz/engine/base/EnvHolder.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"

#include <tuple>

namespace qz::filtering {

class FilteringModule;

/// The filtering environment's record: how filter resources find the filtering module
/// that lists them and holds the native filters.
struct FilteringEnv
{
    /// The environment's filtering module once it exists; it enters and removes itself.
    FilteringModule* filteringModule = nullptr;
    /// The resource environment (and through it the base environment).
    std::tuple<qz::engine::base::resourcebase::ResourceEnv*> parentEnvs{nullptr};
};

/// The holder of the filtering environment, registered under "qz::filtering::EnvPointer";
/// it brings the resource and base environments' holders into the same table.
class EnvPointer
    : public qz::engine::base::EnvHolder<EnvPointer, FilteringEnv, qz::engine::base::resourcebase::EnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

/// The filtering record of an environment table, or null when the table is null or has none.
inline FilteringEnv* findFilteringEnv(const qz::engine::base::EnvTable* table)
{
    if (table == nullptr || !qz::engine::base::hasEnvPointer<EnvPointer>(*table))
        return nullptr;
    return qz::engine::base::getEnvPointer<EnvPointer>(*table)->getEnv();
}

} // namespace qz::filtering
