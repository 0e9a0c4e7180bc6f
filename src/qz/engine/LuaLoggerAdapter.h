#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/ChildlessTreeNode.h"
#include "qz/script/ScriptObject.h"
#include "qz/sys/ILoggerListener.h"

#include <cstdint>

namespace qz::sys {
class ILogger;
}

namespace qz::engine {

/// The engine logger's listener on the Lua side: scripts register functions with it and
/// receive the engine's errors, warnings and infos as (text, level). Its level functions
/// take a text from scripts and drop it. The Lua global "logger".
class LuaLoggerAdapter : public ChildlessTreeNode, public qz::sys::ILoggerListener
{
    QZ_OBJECT(LuaLoggerAdapter, qz::engine::base::treebase::AbstractEditableObjectTreeNode)

public:
    /// Takes the logger's listener slot and lets levels 1 to 3 (no debug) reach it.
    LuaLoggerAdapter(qz::engine::base::EnvHolderBase* environment, qz::sys::ILogger* logger,
                     qz::script::LuaState* luaState);
    /// Leaves the logger's listener slot and releases the functions.
    ~LuaLoggerAdapter() override;

    /// A function already listed counts once more; nil is ignored.
    void addLoggerListener(const qz::script::ScriptObject& function);
    /// Counts the first equal entry down and drops it at 0; nil or unknown: nothing.
    void removeLoggerListener(const qz::script::ScriptObject& function);
    /// Calls every listed function once with (text, level), then the chained listener.
    void onLogMessage(const char* text, int level) override;

    /// The listener that receives every message after the Lua functions (the on-screen
    /// console): the logger has only the one slot, which the adapter holds. Not owned.
    void setChainedListener(qz::sys::ILoggerListener* listener) { m_chained = listener; }

    /// The script level functions: a text from a script goes nowhere.
    void dropText(const char* /*text*/) {}

    std::uint32_t getListenerCount() const { return m_listeners.size(); }

private:
    struct Listener
    {
        qz::script::ScriptObject function;
        std::int32_t count = 0;
    };

    qz::sys::ILogger* m_logger;
    qz::sys::ILoggerListener* m_chained = nullptr;
    qz::container::Vector<Listener> m_listeners;
};

} // namespace qz::engine
