#include "qz/script/LuaArguments.h"

#include "qz/lang/FloatToInt.h"
#include "qz/script/LuaWrapperImpl.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include <lua.hpp>

namespace qz::script {

namespace {

/// The number at index, narrowed; false when the value is no number or numeric string.
/// lua_tonumber gives 0 for anything it cannot convert, so only a 0 needs the second
/// look that tells a real 0 (or "0") from a value of another type.
bool readNumber(lua_State* L, int index, float& out)
{
    const lua_Number value = lua_tonumber(L, index);
    if (value == 0 && !lua_isnumber(L, index))
        return false;
    out = narrowToFloat(value);
    return true;
}

bool readText(lua_State* L, int index, const char*& text, std::size_t& length)
{
    if (!lua_isstring(L, index))
        return false;
    text = lua_tolstring(L, index, &length);
    return text != nullptr;
}

} // namespace

bool luaToBool(lua_State* L, int index, bool& out)
{
    const int type = lua_type(L, index);
    if (type != LUA_TBOOLEAN && type != LUA_TNIL)
        return false;
    out = lua_toboolean(L, index) != 0;
    return true;
}

bool luaToInt(lua_State* L, int index, std::int32_t& out)
{
    float value;
    if (!readNumber(L, index, value))
        return false;
    out = qz::lang::truncateToInt32(value);
    return true;
}

bool luaToUnsignedShort(lua_State* L, int index, std::uint16_t& out)
{
    float value;
    if (!readNumber(L, index, value))
        return false;
    out = static_cast<std::uint16_t>(static_cast<std::uint32_t>(qz::lang::truncateToInt32(value)) & 0xFFFFu);
    return true;
}

bool luaToUnsignedInt(lua_State* L, int index, std::uint32_t& out)
{
    float value;
    if (!readNumber(L, index, value))
        return false;
    out = static_cast<std::uint32_t>(static_cast<std::uint64_t>(qz::lang::truncateToInt64(value)) & 0xFFFFFFFFu);
    return true;
}

bool luaToFloat(lua_State* L, int index, float& out)
{
    return readNumber(L, index, out);
}

bool luaToText(lua_State* L, int index, const char*& out)
{
    const char* text;
    std::size_t length;
    if (!readText(L, index, text, length))
        return false;
    out = text;
    return true;
}

bool luaToDynamicString(lua_State* L, int index, qz::string::DynamicString& out)
{
    const char* text;
    std::size_t length;
    if (!readText(L, index, text, length))
        return false;
    out = qz::string::DynamicString(text, length);
    return true;
}

bool luaToTemporaryHeapString(lua_State* L, int index, qz::string::TemporaryHeapString& out)
{
    const char* text;
    std::size_t length;
    if (!readText(L, index, text, length))
        return false;
    // The engine's heap strings hold at most 4 GB; Lua strings never come near that.
    out = qz::string::TemporaryHeapString(text, static_cast<std::uint32_t>(length));
    return true;
}

bool luaToPermanentName(lua_State* L, int index, const char*& out)
{
    const char* text;
    std::size_t length;
    if (!readText(L, index, text, length))
        return false;
    out = qz::string::DynamicString::constructPermanentChars(text, length).getChars();
    return true;
}

bool luaToObject(lua_State* L, int index, std::uint32_t forbiddenFlags, bool allowNil, void*& out,
                 const ScriptClass& scriptClass)
{
    return detail::readObject(L, index, forbiddenFlags, allowNil, out, scriptClass);
}

bool luaTopToChar(lua_State* L, std::int8_t& out)
{
    float value;
    if (!readNumber(L, -1, value))
        return false;
    out = static_cast<std::int8_t>(qz::lang::truncateToInt32(value));
    return true;
}

bool luaTopToShort(lua_State* L, std::int16_t& out)
{
    float value;
    if (!readNumber(L, -1, value))
        return false;
    out = static_cast<std::int16_t>(qz::lang::truncateToInt32(value));
    return true;
}

bool luaTopToUnsignedChar(lua_State* L, std::uint8_t& out)
{
    float value;
    if (!readNumber(L, -1, value))
        return false;
    out = static_cast<std::uint8_t>(static_cast<std::uint32_t>(qz::lang::truncateToInt32(value)) & 0xFFu);
    return true;
}

bool luaTopToDouble(lua_State* L, double& out)
{
    float value;
    if (!readNumber(L, -1, value))
        return false;
    out = value;
    return true;
}

void pushValue(lua_State* L, std::uint8_t value)
{
    lua_pushnumber(L, value);
}

void pushValue(lua_State* L, std::uint16_t value)
{
    lua_pushnumber(L, value);
}

void pushValue(lua_State* L, std::uint32_t value)
{
    lua_pushnumber(L, static_cast<float>(static_cast<double>(value)));
}

void pushValue(lua_State* L, std::int8_t value)
{
    lua_pushnumber(L, value);
}

void pushValue(lua_State* L, std::int16_t value)
{
    lua_pushnumber(L, value);
}

void pushValue(lua_State* L, std::int32_t value)
{
    lua_pushnumber(L, static_cast<float>(value));
}

void pushValue(lua_State* L, std::int64_t value)
{
    lua_pushnumber(L, static_cast<float>(value));
}

void pushValue(lua_State* L, std::uint64_t value)
{
    lua_pushnumber(L, static_cast<float>(value));
}

void pushValue(lua_State* L, float value)
{
    lua_pushnumber(L, value);
}

void pushValue(lua_State* L, double value)
{
    lua_pushnumber(L, narrowToFloat(value));
}

void pushValue(lua_State* L, bool value)
{
    lua_pushboolean(L, value ? 1 : 0);
}

void pushValue(lua_State* L, const char* text)
{
    lua_pushstring(L, text);
}

void pushValue(lua_State* L, const qz::string::DynamicString& text)
{
    lua_pushlstring(L, text.getChars(), static_cast<std::size_t>(text.getLength()));
}

void pushValue(lua_State* L, const qz::string::TemporaryHeapString& text)
{
    lua_pushlstring(L, text.getChars(), text.getLength());
}

} // namespace qz::script
