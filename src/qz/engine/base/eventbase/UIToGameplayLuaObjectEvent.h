#pragma once

#include "qz/engine/base/eventbase/AbstractLuaObjectEvent.h"

namespace qz::engine::base::eventbase {

/// A Lua-defined event ('UI2G' in memory). From the GUI into gameplay: a pause drops it.
class UIToGameplayLuaObjectEvent : public LuaObjectEventKind<0x47324955u, ObjectEventPauseBehaviourDiscard, false>
{
public:
    using LuaObjectEventKind::LuaObjectEventKind;

    const char* getEventName() const override { return "UIToGameplayLuaObjectEvent"; }
};

} // namespace qz::engine::base::eventbase
