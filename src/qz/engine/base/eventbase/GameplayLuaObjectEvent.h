#pragma once

#include "qz/engine/base/eventbase/AbstractLuaObjectEvent.h"

namespace qz::engine::base::eventbase {

/// A Lua-defined event ('GayE' in memory). Between gameplay objects: waits out a pause.
class GameplayLuaObjectEvent : public LuaObjectEventKind<0x45796147u, ObjectEventPauseBehaviourFreeze, false>
{
public:
    using LuaObjectEventKind::LuaObjectEventKind;

    const char* getEventName() const override { return "GameplayLuaObjectEvent"; }
};

} // namespace qz::engine::base::eventbase
