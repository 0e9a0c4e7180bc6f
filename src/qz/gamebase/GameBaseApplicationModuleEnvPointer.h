#pragma once

#include "qz/engine/module/EnvPointer.h"

namespace qz::gamebase {

/// The holder of this subsystem's application-level environment, registered under
/// "qz::gamebase::GameBaseApplicationModuleEnvPointer";
/// it brings the module and base environments' holders into the same table.
class GameBaseApplicationModuleEnvPointer : public qz::engine::module::ModuleLevelEnvHolder<GameBaseApplicationModuleEnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

} // namespace qz::gamebase
