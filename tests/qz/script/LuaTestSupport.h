#pragma once

#include "qz/sys/RecordingLogger.h"

#include "qz/container/Vector.h"
#include "qz/script/IScriptFileSource.h"
#include "qz/script/ScriptLog.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/ILogger.h"

#include <lua.hpp>

#include <map>
#include <string>
#include <vector>

namespace qz::script::test {

/// Runs a chunk in protected mode in L; the error text, or "" on success. The stack is
/// left as it was.
inline std::string runChunk(lua_State* L, const char* code)
{
    const int top = lua_gettop(L);
    std::string error;
    if (luaL_loadstring(L, code) != 0 || lua_pcall(L, 0, 0, 0) != 0)
        error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(non-text error)";
    lua_settop(L, top);
    return error;
}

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
    std::string run(const char* code) { return runChunk(L, code); }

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

/// The virtual file system as a map of names to bytes; remembers every name asked for.
class MapFileSource : public qz::script::IScriptFileSource
{
public:
    bool readFile(const qz::string::DynamicString& name, qz::container::Vector<char>& contents) override
    {
        reads.push_back(name.getChars());
        auto found = files.find(name.getChars());
        if (found == files.end())
            return false;
        for (char c : found->second)
            contents.pushBack(c);
        return true;
    }
    bool fileExists(const qz::string::DynamicString& name) override
    {
        return files.count(name.getChars()) != 0;
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> reads;
};

/// Records the script layer's warnings and errors while it lives.
class RecordingLogger : public qz::sys::test::RecordingLogger
{
public:
    RecordingLogger() { ScriptLog::setLogger(this); }
    ~RecordingLogger() override { ScriptLog::setLogger(nullptr); }
};

} // namespace qz::script::test
