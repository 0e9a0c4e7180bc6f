#pragma once

#include "qz/engine/module/EnvPointer.h"

namespace qz::gamebase {

/// The holder of this subsystem's application-level environment, registered under
/// "qz::gamebase::PlatformModuleEnvPointer";
/// it brings the module and base environments' holders into the same table.
class PlatformModuleEnvPointer : public qz::engine::module::ModuleLevelEnvHolder<PlatformModuleEnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

} // namespace qz::gamebase
