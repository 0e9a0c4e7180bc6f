#pragma once

#include "qz/engine/module/EnvPointer.h"

namespace qz::miscmodule {

/// The holder of this subsystem's application-level environment, registered under
/// "qz::miscmodule::NetworkModuleEnvPointer";
/// it brings the module and base environments' holders into the same table.
class NetworkModuleEnvPointer : public qz::engine::module::ModuleLevelEnvHolder<NetworkModuleEnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

} // namespace qz::miscmodule
