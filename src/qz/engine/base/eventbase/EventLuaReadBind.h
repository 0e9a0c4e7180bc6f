#pragma once

namespace qz::script {
class ScriptObject;
}

namespace qz::engine::base::eventbase {

/// Reading an event's fields from the table a script sent it with.
class EventLuaReadBind
{
public:
    /// Pushes the table's field onto its Lua stack and answers true. A missing (nil) field
    /// pushes nothing, is logged with the field and event names, and answers false, so the
    /// event keeps its value.
    static bool bind(const qz::script::ScriptObject& table, const char* field, const char* eventName);
};

} // namespace qz::engine::base::eventbase
