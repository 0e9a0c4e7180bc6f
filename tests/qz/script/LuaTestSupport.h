#pragma once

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

/// Keeps the script layer's error and warning lines while installed.
class RecordingLogger : public qz::sys::ILogger
{
public:
    RecordingLogger() { ScriptLog::setLogger(this); }
    ~RecordingLogger() override { ScriptLog::setLogger(nullptr); }

    void debug(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void info(const char*, const char*, const char*, const char*, const char*, const char*) override {}
    void warning(const char* source, const char* t1, const char* t2, const char* t3, const char* t4,
                 const char* t5) override
    {
        keep(source, t1, t2, t3, t4, t5);
    }
    void error(const char* source, const char* t1, const char* t2, const char* t3, const char* t4,
               const char* t5) override
    {
        keep(source, t1, t2, t3, t4, t5);
    }
    void debugText(const char*, const char*) override {}
    void setLogLevel(int) override {}
    void setListenerLogLevel(int) override {}
    void setListener(qz::sys::ILoggerListener*) override {}
    void deliverQueuedMessages() override {}

    std::vector<std::string> lines;

private:
    void keep(const char* source, const char* t1, const char* t2, const char* t3, const char* t4, const char* t5)
    {
        std::string line = std::string(source) + " - ";
        for (const char* part : {t1, t2, t3, t4, t5})
            if (part != nullptr)
                line += part;
        lines.push_back(line);
    }
};

} // namespace qz::script::test
