#pragma once

#include "qz/engine/base/eventbase/AbstractLuaObjectEvent.h"

namespace qz::engine::base::eventbase {

/// A Lua-defined event ('UILe' in memory). A GUI event: runs during a pause and is never saved.
class UILuaObjectEvent : public LuaObjectEventKind<0x654C4955u, ObjectEventPauseBehaviourRun, true>
{
public:
    using LuaObjectEventKind::LuaObjectEventKind;

    const char* getEventName() const override { return "UILuaObjectEvent"; }
};

} // namespace qz::engine::base::eventbase
