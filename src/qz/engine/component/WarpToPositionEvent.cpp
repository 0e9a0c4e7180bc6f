#include "qz/engine/component/WarpToPositionEvent.h"

#include "qz/engine/base/eventbase/EventLuaReadBind.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/script/LuaVectorTypes.h"
#include "qz/script/ScriptObject.h"

#include <lua.hpp>

namespace qz::engine::component {

void WarpToPositionEvent::readFromLua(const qz::script::ScriptObject& table)
{
    if (!base::eventbase::EventLuaReadBind::bind(table, "position", "WarpToPositionEvent"))
        return;
    lua_State* L = table.getState();
    qz::math::Vec3<float> value;
    if (qz::script::readVC3(L, -1, value))
        position = value;
    lua_pop(L, 1);
}

void WarpToPositionEvent::pushToLua(qz::script::ScriptObject& table) const
{
    lua_State* L = table.getState();
    if (L == nullptr)
        return;
    qz::script::pushVC3Copy(L, position);
    qz::script::ScriptObject value;
    value.setFromTop(L);
    table.setField("position", value);
}

void WarpToPositionEvent::readFields(base::streambase::ObjectInputStream& stream)
{
    position.x = stream.readFloat();
    position.y = stream.readFloat();
    position.z = stream.readFloat();
}

void WarpToPositionEvent::writeFields(base::streambase::ObjectOutputStream& stream) const
{
    stream.writeFloat(position.x);
    stream.writeFloat(position.y);
    stream.writeFloat(position.z);
}

} // namespace qz::engine::component
