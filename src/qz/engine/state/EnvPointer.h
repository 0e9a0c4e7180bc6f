#pragma once

#include "qz/engine/base/EnvHolder.h"

namespace qz::script {
class LuaState;
}

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base {
class EnvContext;
namespace objectbase {
class ObjectManager;
}
} // namespace qz::engine::base

namespace qz::engine::state {

/// The engine's state-level record, one per kind of state: the services a state and its
/// scenes take from the application.
struct StateEnv
{
    qz::engine::base::EnvContext* stateContext = nullptr;
    qz::sys::ILogger* logger = nullptr;
    qz::script::LuaState* luaState = nullptr;
    qz::engine::base::objectbase::ObjectManager* applicationObjectManager = nullptr;
};

/// The holder of a state kind's engine record, registered under
/// "qz::engine::state::EnvPointer" in the context of its kind of state.
class EnvPointer : public qz::engine::base::EnvHolder<EnvPointer, StateEnv>
{
public:
    using EnvHolder::EnvHolder;
};

} // namespace qz::engine::state
