#pragma once

#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptObject.h"

namespace qz::engine::base::eventbase {

/// A listener written in Lua for nodes of Class: a delivered event becomes a table that is
/// handed to the node's Lua method named like the listener, called as
/// node:name(eventTable) in protected mode. It makes no events, so it never receives
/// restored events or events sent from scripts through a queue.
///
/// Class gives its objects' Lua state (getLuaState) and cached Lua value (getScriptObject),
/// as every editable tree node does.
template <typename Class>
class LuaObjectEventListener : public ObjectEventListener
{
public:
    /// value is the Lua value given at declaration, held until the listener goes; it takes
    /// no part in delivery.
    LuaObjectEventListener(std::int32_t index, const char* name, const qz::script::ScriptObject& value)
        : ObjectEventListener(index, name, ""), m_value(value)
    {
        addFlags(LISTENER_LUA);
    }

    ObjectEvent* createEvent() const override { return nullptr; }

    void handleEvent(treebase::IObjectTreeNode* node, ObjectEvent* event) const override
    {
        if (node == nullptr || event == nullptr)
            return;
        Class* object = static_cast<Class*>(node);
        qz::script::LuaState* state = object->getLuaState();
        lua_State* L = state != nullptr ? state->getLuaState() : nullptr;
        if (L == nullptr)
            return;
        qz::script::ScriptObject table = qz::script::ScriptObject::createTable(L);
        event->pushToLua(table);
        const qz::script::ScriptObject& self = object->getScriptObject(L);
        const qz::script::ScriptObject method = self.getField(getName().getChars());
        // Anything but a function under the name is no handler: nothing is called.
        if (!method.beginCall())
            return;
        lua_State* thread = method.getState();
        self.push(thread);
        table.push(thread);
        // Errors are caught and reported by the call's handler; delivery goes on.
        method.endCall(2);
    }

    const qz::script::ScriptObject& getValue() const { return m_value; }

private:
    qz::script::ScriptObject m_value;
};

} // namespace qz::engine::base::eventbase
