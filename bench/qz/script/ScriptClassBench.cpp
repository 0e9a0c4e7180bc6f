#include "qz/script/ScriptClass.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

// Pushing a bound object finds its metatable in the state's own registry, so that every
// open state keeps its classes; the baseline is a bare push of a userdata of the same size
// whose metatable comes from a numbered registry reference.

namespace {

struct Pushed
{
    static qz::script::ScriptClass& getScriptClass()
    {
        static qz::script::ScriptClass scriptClass(nullptr, "BenchPushed", nullptr, nullptr);
        return scriptClass;
    }
};

constexpr int PUSHES = 256;

void BM_ScriptClassPushBoundObject(benchmark::State& state)
{
    lua_State* L = luaL_newstate();
    qz::script::ScriptClass& scriptClass = Pushed::getScriptClass();
    scriptClass.registerToLua(L);
    Pushed object;
    lua_gc(L, LUA_GCSTOP, 0);
    lua_checkstack(L, PUSHES + 8);
    for (auto _ : state)
    {
        for (int i = 0; i < PUSHES; ++i)
            scriptClass.pushBoundObject(L, &object, 0);
        lua_settop(L, 0);
        lua_gc(L, LUA_GCCOLLECT, 0);
    }
    state.SetItemsProcessed(state.iterations() * PUSHES);
    lua_close(L);
}
BENCHMARK(BM_ScriptClassPushBoundObject);

void BM_ScriptClassBaselineRawPush(benchmark::State& state)
{
    lua_State* L = luaL_newstate();
    lua_newtable(L);
    const int metatable = luaL_ref(L, LUA_REGISTRYINDEX);
    Pushed object;
    lua_gc(L, LUA_GCSTOP, 0);
    lua_checkstack(L, PUSHES + 8);
    for (auto _ : state)
    {
        for (int i = 0; i < PUSHES; ++i)
        {
            auto* bound = static_cast<qz::script::BoundObject*>(lua_newuserdata(L, sizeof(qz::script::BoundObject)));
            bound->tag = qz::script::BOUND_OBJECT_TAG;
            bound->scriptClass = nullptr;
            bound->object = &object;
            lua_rawgeti(L, LUA_REGISTRYINDEX, metatable);
            lua_setmetatable(L, -2);
        }
        lua_settop(L, 0);
        lua_gc(L, LUA_GCCOLLECT, 0);
    }
    state.SetItemsProcessed(state.iterations() * PUSHES);
    lua_close(L);
}
BENCHMARK(BM_ScriptClassBaselineRawPush);

} // namespace
