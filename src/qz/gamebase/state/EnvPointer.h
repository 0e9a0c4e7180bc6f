#pragma once

#include "qz/engine/base/EnvHolder.h"
#include "qz/engine/state/EnvPointer.h"

#include <tuple>

namespace qz::engine::module {
class ModuleTreeManager;
}

namespace qz::gamebase::state {

/// The game's state-level record over the engine's: what gameplay code of a state reaches
/// of the application.
struct GameBaseStateEnv
{
    qz::engine::module::ModuleTreeManager* moduleTreeManager = nullptr;
    std::tuple<qz::engine::state::StateEnv*> parentEnvs{nullptr};
};

/// The holder of a state kind's game record, registered under
/// "qz::gamebase::state::EnvPointer"; it brings the engine state holder into its table.
class EnvPointer : public qz::engine::base::EnvHolder<EnvPointer, GameBaseStateEnv, qz::engine::state::EnvPointer>
{
public:
    using EnvHolder::EnvHolder;
};

} // namespace qz::gamebase::state
