#pragma once

#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/script/LuaState.h"

namespace qz::bench {

/// The run's one Lua state with every reflected class registered, properties included.
/// Registration runs once per process: every benchmark that needs registered classes goes
/// through here, whatever ran before it.
inline qz::script::LuaState& registeredClasses()
{
    static qz::script::LuaState state(nullptr, nullptr, "global");
    static const bool registered = [] {
        qz::engine::base::StaticObjectInitializer::getInstance()->registerAllToLua(&state);
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace qz::bench
