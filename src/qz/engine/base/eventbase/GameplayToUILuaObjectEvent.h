#pragma once

#include "qz/engine/base/eventbase/AbstractLuaObjectEvent.h"

namespace qz::engine::base::eventbase {

/// A Lua-defined event ('G2UI' in memory). Gameplay telling the GUI: runs during a pause.
class GameplayToUILuaObjectEvent : public LuaObjectEventKind<0x49553247u, ObjectEventPauseBehaviourRun, false>
{
public:
    using LuaObjectEventKind::LuaObjectEventKind;

    const char* getEventName() const override { return "GameplayToUILuaObjectEvent"; }
};

} // namespace qz::engine::base::eventbase
