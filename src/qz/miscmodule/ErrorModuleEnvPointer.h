#pragma once

#include "qz/engine/module/EnvPointer.h"

namespace qz::miscmodule {

/// The holder of this subsystem's application-level environment, registered under
/// "qz::miscmodule::ErrorModuleEnvPointer";
/// it brings the module and base environments' holders into the same table.
class ErrorModuleEnvPointer : public qz::engine::module::ModuleLevelEnvHolder<ErrorModuleEnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

} // namespace qz::miscmodule
