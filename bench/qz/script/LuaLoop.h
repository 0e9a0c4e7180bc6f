#pragma once

#include "qz/BenchRatio.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace qz::bench {

/// A compiled Lua loop chunk kept in the registry of its state, run once per benchmark
/// pass.
class LuaLoop
{
public:
    LuaLoop(lua_State* L, const char* chunk) : m_L(L)
    {
        m_loaded = luaL_loadstring(L, chunk) == 0;
        m_reference = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    ~LuaLoop() { luaL_unref(m_L, LUA_REGISTRYINDEX, m_reference); }
    LuaLoop(const LuaLoop&) = delete;
    LuaLoop& operator=(const LuaLoop&) = delete;

    bool isLoaded() const { return m_loaded; }
    /// Runs the chunk; false when it raised (the message is popped).
    bool run() const
    {
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_reference);
        if (lua_pcall(m_L, 0, 0, 0) == 0)
            return true;
        lua_pop(m_L, 1);
        return false;
    }

private:
    lua_State* m_L;
    int m_reference = LUA_NOREF;
    bool m_loaded = false;
};

/// Times the subject chunk against the raw baseline chunk in alternate passes of the same
/// loop (measureAgainst, ratio "x_raw"); the benchmark is skipped when a chunk does not
/// run.
inline void measureLuaLoopAgainstRaw(benchmark::State& state, lua_State* L, const char* subject,
                                     const char* baseline)
{
    const LuaLoop subjectLoop(L, subject);
    const LuaLoop baselineLoop(L, baseline);
    if (!subjectLoop.isLoaded() || !baselineLoop.isLoaded() || !subjectLoop.run() || !baselineLoop.run())
    {
        state.SkipWithError("a loop chunk did not run");
        return;
    }
    measureAgainst(state, "x_raw", [&subjectLoop] { subjectLoop.run(); }, [&baselineLoop] { baselineLoop.run(); });
}

} // namespace qz::bench
