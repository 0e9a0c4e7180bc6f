#include "qz/engine/base/eventbase/AbstractLuaObjectEvent.h"

#include "qz/engine/base/EnumType.h"
#include "qz/engine/base/LuaPropertyType.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/string/DynamicString.h"

#include <lua.hpp>

namespace qz::engine::base::eventbase {

namespace {

/// Calls visit(L, type) for every field of the types table with the field's key pushed on
/// top of L's stack; the stack is restored after each call.
template <typename Visit>
void forEachField(const qz::script::ScriptObject& types, Visit&& visit)
{
    for (qz::script::ScriptTableIterator field(types), end; field != end; field.next())
    {
        lua_State* L = types.getState();
        if (L == nullptr)
            return;
        const int top = lua_gettop(L);
        field.getValue().push(L);
        std::int32_t type = 0;
        const bool typed = AbstractLuaObjectEvent::readFieldType(L, -1, type);
        lua_settop(L, top);
        field.getKey().push(L);
        // Only string keys name fields; lua_type, as lua_isstring also takes numbers.
        if (typed && lua_type(L, -1) == LUA_TSTRING)
            visit(L, type);
        lua_settop(L, top);
    }
}

void writeField(lua_State* L, int valueIndex, std::int32_t type, streambase::ObjectOutputStream& stream)
{
    switch (type)
    {
    case LUA_PROPERTY_TYPE_INT:
    {
        std::int32_t value = 0;
        if (lua_type(L, valueIndex) != LUA_TNUMBER || !qz::script::luaToInt(L, valueIndex, value))
            value = 0;
        stream.write32(static_cast<std::uint32_t>(value));
        break;
    }
    case LUA_PROPERTY_TYPE_BOOL:
        stream.writeBool(lua_toboolean(L, valueIndex) != 0);
        break;
    case LUA_PROPERTY_TYPE_FLOAT:
    {
        float value = 0.0f;
        if (lua_type(L, valueIndex) != LUA_TNUMBER || !qz::script::luaToFloat(L, valueIndex, value))
            value = 0.0f;
        stream.writeFloat(value);
        break;
    }
    case LUA_PROPERTY_TYPE_UH:
    {
        handle::UH value;
        if (!qz::script::readUH(L, valueIndex, value))
            value = handle::UH_NONE;
        stream.writeUH(value);
        break;
    }
    case LUA_PROPERTY_TYPE_STRING:
    {
        qz::string::DynamicString value;
        if (lua_type(L, valueIndex) == LUA_TSTRING)
            qz::script::luaToDynamicString(L, valueIndex, value);
        stream.writeString(value);
        break;
    }
    default:
        break;
    }
}

/// Pushes the value of a field read from the stream; nothing for an unknown type.
bool pushReadField(lua_State* L, std::int32_t type, streambase::ObjectInputStream& stream)
{
    switch (type)
    {
    case LUA_PROPERTY_TYPE_INT:
        qz::script::pushValue(L, static_cast<std::int32_t>(stream.read32()));
        return true;
    case LUA_PROPERTY_TYPE_BOOL:
        qz::script::pushValue(L, stream.readBool());
        return true;
    case LUA_PROPERTY_TYPE_FLOAT:
        qz::script::pushValue(L, stream.readFloat());
        return true;
    case LUA_PROPERTY_TYPE_UH:
    {
        handle::UH value;
        stream.readUH(value, false);
        qz::script::pushUHCopy(L, value);
        return true;
    }
    case LUA_PROPERTY_TYPE_STRING:
    {
        qz::string::DynamicString value;
        stream.readString(value);
        qz::script::pushValue(L, value);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

AbstractLuaObjectEvent::AbstractLuaObjectEvent(const qz::script::ScriptObject& values,
                                               const qz::script::ScriptObject& types)
    : m_values(values), m_types(types)
{
}

AbstractLuaObjectEvent::AbstractLuaObjectEvent(streambase::ObjectInputStream& stream,
                                               const qz::script::ScriptObject& values,
                                               const qz::script::ScriptObject& types)
    : m_values(values), m_types(types)
{
    readTypedFields(stream);
}

bool AbstractLuaObjectEvent::readFieldType(lua_State* L, int index, std::int32_t& type)
{
    return EnumType<LuaPropertyType>::getInfo().readFromLua(L, index, type);
}

void AbstractLuaObjectEvent::pushToLua(qz::script::ScriptObject& table) const
{
    table = m_values;
}

void AbstractLuaObjectEvent::writeToStream(streambase::ObjectOutputStream& stream) const
{
    forEachField(m_types, [&](lua_State* L, std::int32_t type) {
        // The key is on top: look the value up under it.
        m_values.push(L);
        if (lua_istable(L, -1))
        {
            lua_pushvalue(L, -2);
            lua_gettable(L, -2);
        }
        else
        {
            lua_pushnil(L);
        }
        writeField(L, lua_gettop(L), type, stream);
    });
}

void AbstractLuaObjectEvent::readTypedFields(streambase::ObjectInputStream& stream)
{
    forEachField(m_types, [&](lua_State* L, std::int32_t type) {
        const int key = lua_gettop(L);
        m_values.push(L);
        if (!lua_istable(L, -1))
            return;
        lua_pushvalue(L, key);
        if (pushReadField(L, type, stream))
            lua_settable(L, -3);
    });
}

} // namespace qz::engine::base::eventbase
