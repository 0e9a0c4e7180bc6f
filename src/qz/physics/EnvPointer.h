#pragma once

#include "qz/engine/module/EnvPointer.h"

namespace qz::physics {

/// The holder of this subsystem's application-level environment, registered under
/// "qz::physics::EnvPointer";
/// it brings the module, resource and base environments' holders into the same table.
class EnvPointer : public qz::engine::module::ResourceModuleLevelEnvHolder<EnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

} // namespace qz::physics
