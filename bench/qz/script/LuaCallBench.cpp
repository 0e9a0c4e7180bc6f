#include "qz/script/LuaLoop.h"
#include "qz/script/LuaWrapper.h"
#include "qz/script/ScriptClass.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

// A bound engine method with two float arguments, called from a Lua loop through the
// generic wrapper, against a hand-written lua_CFunction doing the same work: read the
// object from the bound userdata, read and narrow both numbers, call. Both functions sit
// in the same class table and are reached the same way (obj:name(1.5, 2.5)), so the
// figures differ only by the call itself. The goal is the wrapped call at most 1.5 times
// the raw one; "LoopOnly" shows what the Lua loop costs by itself, and "WrappedVsRaw"
// times the two side by side.

namespace {

constexpr int CALLS_PER_CHUNK = 1000;

struct Accumulator
{
    float total = 0.0f;
    void add(float a, float b) { total += a * b; }
    static qz::script::ScriptClass& getScriptClass()
    {
        static qz::script::ScriptClass scriptClass(nullptr, "BenchAccumulator", nullptr, nullptr);
        return scriptClass;
    }
};

int rawAdd(lua_State* L)
{
    auto* bound = static_cast<qz::script::BoundObject*>(lua_touserdata(L, 1));
    if (bound == nullptr)
        return luaL_error(L, "no object");
    const float a = static_cast<float>(luaL_checknumber(L, 2));
    const float b = static_cast<float>(luaL_checknumber(L, 3));
    static_cast<Accumulator*>(bound->object)->add(a, b);
    return 0;
}

/// A state with the class registered, both functions bound and obj set.
class CallFixture
{
public:
    CallFixture() : L(luaL_newstate())
    {
        luaL_openlibs(L);
        qz::script::ScriptClass& scriptClass = Accumulator::getScriptClass();
        scriptClass.registerToLua(L);
        qz::script::bindClassFunction(L, scriptClass, "add", &Accumulator::add);
        lua_pushcfunction(L, &rawAdd);
        scriptClass.setClassMember(L, "addRaw");
        scriptClass.pushBoundObject(L, &object, 0);
        lua_setglobal(L, "obj");
        lua_pushinteger(L, CALLS_PER_CHUNK);
        lua_setglobal(L, "N");
    }
    ~CallFixture() { lua_close(L); }
    CallFixture(const CallFixture&) = delete;
    CallFixture& operator=(const CallFixture&) = delete;

    lua_State* L;
    Accumulator object;
};

const char* const WRAPPED_LOOP = "local obj, N = obj, N for i = 1, N do obj:add(1.5, 2.5) end";
const char* const RAW_LOOP = "local obj, N = obj, N for i = 1, N do obj:addRaw(1.5, 2.5) end";

void runLoop(benchmark::State& state, const char* chunk)
{
    CallFixture fixture;
    const qz::bench::LuaLoop loop(fixture.L, chunk);
    if (!loop.isLoaded() || !loop.run())
    {
        state.SkipWithError("the loop chunk did not run");
        return;
    }
    for (auto _ : state)
    {
        loop.run();
        benchmark::DoNotOptimize(fixture.object.total);
    }
    state.SetItemsProcessed(state.iterations() * CALLS_PER_CHUNK);
}

void BM_LuaCall_WrappedMethod(benchmark::State& state)
{
    runLoop(state, WRAPPED_LOOP);
}
BENCHMARK(BM_LuaCall_WrappedMethod);

void BM_LuaCall_RawCFunction(benchmark::State& state)
{
    runLoop(state, RAW_LOOP);
}
BENCHMARK(BM_LuaCall_RawCFunction);

void BM_LuaCall_LoopOnly(benchmark::State& state)
{
    runLoop(state, "local obj, N = obj, N for i = 1, N do end");
}
BENCHMARK(BM_LuaCall_LoopOnly);

/// The goal's line: the wrapped call beside the raw one in the same run (x_raw).
void BM_LuaCall_WrappedVsRaw(benchmark::State& state)
{
    CallFixture fixture;
    qz::bench::measureLuaLoopAgainstRaw(state, fixture.L, WRAPPED_LOOP, RAW_LOOP);
    state.SetItemsProcessed(state.iterations() * CALLS_PER_CHUNK);
    benchmark::DoNotOptimize(fixture.object.total);
}
BENCHMARK(BM_LuaCall_WrappedVsRaw)->UseManualTime();

} // namespace
