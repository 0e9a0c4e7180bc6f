#pragma once

#include "qz/engine/module/EnvPointer.h"

namespace qz::miscmodule {

/// The holder of this subsystem's application-level environment, registered under
/// "qz::miscmodule::ProfilerModuleEnvPointer";
/// it brings the module and base environments' holders into the same table.
class ProfilerModuleEnvPointer : public qz::engine::module::ModuleLevelEnvHolder<ProfilerModuleEnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

} // namespace qz::miscmodule
