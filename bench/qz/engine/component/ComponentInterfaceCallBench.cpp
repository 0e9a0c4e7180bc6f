#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/component/ComponentInterface.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include "../../BenchRatio.h"
#include "../base/BenchRegistration.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

// A component interface's Lua method with two float arguments, bound through the
// interface frame (count check, both numbers read and narrowed, the object read against
// the class and judged const or not, the virtual operation called), timed against a
// hand-written lua_CFunction doing the same work from the same class table. Goal: the
// frame's call at most 1.5 times the raw one.

namespace qz::engine::component::bench {

class BenchMoverInterface : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(BenchMoverInterface, qz::engine::base::ComponentBase)

public:
    virtual void move(float dx, float dy) = 0;
};

QZ_COMPONENT_INTERFACE(BenchMoverInterface, "bMvI", "EditorAbstract")
{
    r.function("move", &BenchMoverInterface::move);
}

namespace {

constexpr int CALLS_PER_CHUNK = 1000;

class BenchMover final : public BenchMoverInterface
{
public:
    void move(float dx, float dy) override { total += dx * dy; }
    void onPropertyChanged(std::int32_t) override {}

    float total = 0.0f;
};

int rawMove(lua_State* L)
{
    auto* bound = static_cast<qz::script::BoundObject*>(lua_touserdata(L, 1));
    if (bound == nullptr)
        return luaL_error(L, "no object");
    const float a = static_cast<float>(luaL_checknumber(L, 2));
    const float b = static_cast<float>(luaL_checknumber(L, 3));
    static_cast<BenchMoverInterface*>(bound->object)->move(a, b);
    return 0;
}

int loadLoop(lua_State* L, const char* chunk)
{
    if (luaL_loadstring(L, chunk) != 0)
        return LUA_NOREF;
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

bool runLoop(lua_State* L, int loop)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
    return lua_pcall(L, 0, 0, 0) == 0;
}

void BM_ComponentInterfaceCall_FrameMethodVsRawCFunction(benchmark::State& state)
{
    lua_State* L = qz::bench::registeredClasses().getLuaState();
    qz::script::ScriptClass& scriptClass = BenchMoverInterface::getScriptClass();
    lua_pushcfunction(L, &rawMove);
    scriptClass.setClassMember(L, "moveRaw");
    BenchMover mover;
    scriptClass.pushBoundObject(L, &mover, 0);
    lua_setglobal(L, "benchMover");
    lua_pushinteger(L, CALLS_PER_CHUNK);
    lua_setglobal(L, "benchCalls");
    const int framed = loadLoop(L, "local m, n = benchMover, benchCalls for i = 1, n do m:move(1.5, 2.5) end");
    const int raw = loadLoop(L, "local m, n = benchMover, benchCalls for i = 1, n do m:moveRaw(1.5, 2.5) end");
    if (!runLoop(L, framed) || !runLoop(L, raw))
        state.SkipWithError("the loop chunks did not run");
    else
        qz::bench::measureAgainst(
            state, "frame_over_raw", [&] { runLoop(L, framed); }, [&] { runLoop(L, raw); });
    benchmark::DoNotOptimize(mover.total);
    state.SetItemsProcessed(state.iterations() * CALLS_PER_CHUNK);
    luaL_unref(L, LUA_REGISTRYINDEX, framed);
    luaL_unref(L, LUA_REGISTRYINDEX, raw);
    lua_pushnil(L);
    lua_setglobal(L, "benchMover");
    lua_gc(L, LUA_GCCOLLECT, 0);
}
BENCHMARK(BM_ComponentInterfaceCall_FrameMethodVsRawCFunction)->UseManualTime();

} // namespace
} // namespace qz::engine::component::bench
