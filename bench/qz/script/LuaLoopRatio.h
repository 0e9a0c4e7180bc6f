#pragma once

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <chrono>
#include <string>

// Two Lua loop chunks timed side by side in one benchmark, so that a figure and its
// baseline come from the same moment of a busy machine: each iteration runs the subject
// once and the baseline once, and the line reports the cost of one call of each and their
// ratio.

namespace qz::bench {

/// A compiled loop chunk kept in the registry of its state.
class LuaLoop
{
public:
    LuaLoop(lua_State* L, const char* chunk) : m_L(L)
    {
        m_ok = luaL_loadstring(L, chunk) == 0;
        m_reference = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    ~LuaLoop() { luaL_unref(m_L, LUA_REGISTRYINDEX, m_reference); }
    LuaLoop(const LuaLoop&) = delete;
    LuaLoop& operator=(const LuaLoop&) = delete;

    bool isLoaded() const { return m_ok; }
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
    bool m_ok = false;
};

/// Times subject against baseline, both chunks of callsPerChunk calls; reports "ns" and
/// "ns_<baselineName>" per call and "x_<baselineName>", the subject's cost over the
/// baseline's.
inline void runLuaLoopsSideBySide(benchmark::State& state, lua_State* L, const char* subject, const char* baseline,
                                  int callsPerChunk, const char* baselineName)
{
    const LuaLoop subjectLoop(L, subject);
    const LuaLoop baselineLoop(L, baseline);
    if (!subjectLoop.isLoaded() || !baselineLoop.isLoaded() || !subjectLoop.run() || !baselineLoop.run())
    {
        state.SkipWithError("a loop chunk did not run");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration subjectTime{};
    Clock::duration baselineTime{};
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        subjectLoop.run();
        const Clock::time_point middle = Clock::now();
        baselineLoop.run();
        baselineTime += Clock::now() - middle;
        subjectTime += middle - start;
    }
    const double calls = static_cast<double>(state.iterations()) * callsPerChunk;
    const double subjectNs = std::chrono::duration<double, std::nano>(subjectTime).count() / calls;
    const double baselineNs = std::chrono::duration<double, std::nano>(baselineTime).count() / calls;
    const std::string name(baselineName);
    state.counters["ns"] = subjectNs;
    state.counters["ns_" + name] = baselineNs;
    state.counters["x_" + name] = baselineNs > 0.0 ? subjectNs / baselineNs : 0.0;
}

} // namespace qz::bench
