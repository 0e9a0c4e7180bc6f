#pragma once

#include "qz/engine/module/EnvPointer.h"

namespace qz::miscmodule {

/// The holder of this subsystem's application-level environment, registered under
/// "qz::miscmodule::DebugStatsModuleEnvPointer";
/// it brings the module and base environments' holders into the same table.
class DebugStatsModuleEnvPointer : public qz::engine::module::ModuleLevelEnvHolder<DebugStatsModuleEnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

} // namespace qz::miscmodule
