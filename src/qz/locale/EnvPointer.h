#pragma once

#include "qz/engine/module/EnvPointer.h"

namespace qz::locale {

/// The holder of this subsystem's application-level environment, registered under
/// "qz::locale::EnvPointer";
/// it brings the module and base environments' holders into the same table.
class EnvPointer : public qz::engine::module::ModuleLevelEnvHolder<EnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

} // namespace qz::locale
