#pragma once

#include "qz/sys/RecordingLogger.h"

#include "qz/script/ScriptLog.h"
#include "qz/sys/ILogger.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace qz::script::test {

/// A raw state with the standard libraries, closed at the end of the test.
class RawLuaState
{
public:
    RawLuaState() : L(luaL_newstate()) { luaL_openlibs(L); }
    ~RawLuaState() { lua_close(L); }
    RawLuaState(const RawLuaState&) = delete;
    RawLuaState& operator=(const RawLuaState&) = delete;

    /// Runs a chunk in protected mode; the error text, or "" on success. The stack is
    /// left as it was.
    std::string run(const char* code)
    {
        const int top = lua_gettop(L);
        std::string error;
        if (luaL_loadstring(L, code) != 0 || lua_pcall(L, 0, 0, 0) != 0)
            error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(non-text error)";
        lua_settop(L, top);
        return error;
    }

    /// Evaluates an expression; its value as text via tostring.
    std::string eval(const char* expression)
    {
        const std::string code = std::string("return tostring(") + expression + ")";
        const int top = lua_gettop(L);
        std::string result;
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0)
            result = std::string("error: ") + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
        else
            result = lua_tostring(L, -1);
        lua_settop(L, top);
        return result;
    }

    lua_State* L;
};

/// Whether text ends with suffix (Lua puts the position in front of luaL_error texts).
inline bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// Records the script layer's warnings and errors while it lives.
class RecordingLogger : public qz::sys::test::RecordingLogger
{
public:
    RecordingLogger() { ScriptLog::setLogger(this); }
    ~RecordingLogger() override { ScriptLog::setLogger(nullptr); }
};

} // namespace qz::script::test
