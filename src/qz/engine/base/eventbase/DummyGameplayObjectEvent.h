#pragma once

#include "qz/engine/base/eventbase/GameplayObjectEvent.h"

namespace qz::engine::base::eventbase {

/// A concrete gameplay event without fields: what the dispatcher's dummy listener creates.
/// In a stream it is its class id alone; in Lua an empty table.
class DummyGameplayObjectEvent : public GameplayObjectEvent
{
public:
    /// 'EvGa' in memory.
    static constexpr std::uint32_t CLASS_ID = 0x61477645u;

    void readFromLua(const qz::script::ScriptObject&) override {}
    const char* getEventName() const override { return "DummyGameplayObjectEvent"; }
    std::uint32_t getClassId() const override { return CLASS_ID; }
    void pushToLua(qz::script::ScriptObject&) const override {}
};

} // namespace qz::engine::base::eventbase
