#include "qz/engine/base/eventbase/EventLuaReadBind.h"

#include "qz/script/ScriptLog.h"
#include "qz/script/ScriptObject.h"

#include <lua.hpp>

#include <string>

namespace qz::engine::base::eventbase {

bool EventLuaReadBind::bind(const qz::script::ScriptObject& table, const char* field, const char* eventName)
{
    lua_State* L = table.getState();
    if (L == nullptr)
        return false;
    table.getField(field).push(L);
    if (!lua_isnil(L, -1))
        return true;
    lua_pop(L, 1);
    const std::string event = std::string(eventName) + " parameters";
    qz::script::ScriptLog::warning("qz::engine::base::eventbase::EventLuaReadBind::bind", "No value set for variable ",
                                   field, " in event ", event.c_str());
    return false;
}

} // namespace qz::engine::base::eventbase
