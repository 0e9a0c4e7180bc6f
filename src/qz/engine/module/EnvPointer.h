#pragma once

#include "qz/engine/base/EnvHolder.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"

#include <tuple>

namespace qz::engine::module {

class AbstractModule;

/// The module environment's record: what every subsystem's application-level environment
/// builds on besides the base environment.
struct ModuleEnv
{
    std::tuple<qz::engine::base::BaseEnv*> parentEnvs{nullptr};
};

/// The holder of the module environment, registered under "qz::engine::module::EnvPointer".
class EnvPointer : public qz::engine::base::EnvHolder<EnvPointer, ModuleEnv, qz::engine::base::EnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

/// The record of a subsystem's application-level environment over the module and base
/// environments: the subsystem's module, stored once the modules exist (null before).
struct ModuleLevelEnv
{
    AbstractModule* module = nullptr;
    std::tuple<ModuleEnv*, qz::engine::base::BaseEnv*> parentEnvs{nullptr, nullptr};
};

/// The same for a subsystem that also makes resources: the application's resource manager
/// and the resource environment besides.
struct ResourceModuleLevelEnv
{
    qz::engine::base::resourcebase::ResourceManager* resourceManager = nullptr;
    AbstractModule* module = nullptr;
    std::tuple<ModuleEnv*, qz::engine::base::resourcebase::ResourceEnv*, qz::engine::base::BaseEnv*> parentEnvs{
        nullptr, nullptr, nullptr};
};

/// The holder base of a module-level environment; Self is the subsystem's holder class,
/// whose type gives it a slot of its own.
template <typename Self>
using ModuleLevelEnvHolder = qz::engine::base::EnvHolder<Self, ModuleLevelEnv, EnvPointer, qz::engine::base::EnvPointer>;

template <typename Self>
using ResourceModuleLevelEnvHolder =
    qz::engine::base::EnvHolder<Self, ResourceModuleLevelEnv, EnvPointer, qz::engine::base::resourcebase::EnvPointer,
                                qz::engine::base::EnvPointer>;

} // namespace qz::engine::module
