#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/ChildlessTreeNode.h"
#include "qz/script/ScriptObject.h"

#include <cstdint>

namespace qz::sys {
class ILogger;
}

namespace qz::engine {

/// Calls Lua functions at fixed intervals of milliseconds, counted in whole frames, and
/// every frame the Lua global "global_update_hack" when a script defined it. The Lua global
/// "timer".
class LuaTimer : public ChildlessTreeNode
{
    QZ_OBJECT(LuaTimer, qz::engine::base::treebase::AbstractEditableObjectTreeNode)

public:
    LuaTimer(qz::engine::base::EnvHolderBase* environment, qz::sys::ILogger* logger, qz::script::LuaState* luaState);
    ~LuaTimer() override;

    /// Appends an entry that fires at the next update and then every interval; the same
    /// function may be added several times (once per entry); a nil entry never fires.
    void addTimerListener(const qz::script::ScriptObject& function, std::int32_t intervalMilliseconds);
    /// Erases the first entry of an equal function, if any.
    void removeTimerListener(const qz::script::ScriptObject& function);
    /// Counts every entry down by elapsed and fires those that reached 0 (time beyond the
    /// interval is dropped), then calls "global_update_hack" when it is a function.
    void update(std::int32_t elapsedMilliseconds);

    std::uint32_t getListenerCount() const { return m_listeners.size(); }

private:
    struct Listener
    {
        qz::script::ScriptObject function;
        std::int32_t interval = 0;
        std::int32_t remaining = 0;
    };

    qz::sys::ILogger* m_logger;
    qz::container::Vector<Listener> m_listeners;
};

} // namespace qz::engine
