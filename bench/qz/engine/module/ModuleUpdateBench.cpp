#include "qz/engine/LuaTimer.h"
#include "qz/engine/module/AbstractModule.h"
#include "qz/engine/module/ModuleRoot.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptObject.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <memory>
#include <vector>

// The two per-frame walks of this subsystem against their baselines:
// - the module root's update, which orders the modules by priority afresh every frame
//   (twenty modules, as the application has), against a plain loop of virtual calls over
//   modules already in order;
// - the Lua timer's update with sixteen listeners that fire every frame, against a raw
//   loop of lua_pcall over the same sixteen functions.

namespace {

class CountingModule : public qz::engine::module::AbstractModule
{
public:
    void update(float seconds) override { total += seconds; }
    float total = 0.0f;
};

constexpr int MODULE_COUNT = 20;

struct ModuleTree
{
    ModuleTree()
    {
        for (int i = 0; i < MODULE_COUNT; ++i)
        {
            auto* module = new CountingModule;
            module->setUpdatePriority((i * 7) % 5 - 2);
            root.addChild(module);
            modules.push_back(module);
        }
    }
    ~ModuleTree()
    {
        // The root has no object manager here: it only detaches its children.
        for (int i = 0; i < MODULE_COUNT; ++i)
            root.removeChild(modules[static_cast<std::size_t>(i)]);
        for (CountingModule* module : modules)
            delete module;
    }

    qz::engine::module::ModuleRoot root;
    std::vector<CountingModule*> modules;
};

void BM_ModuleRootUpdate(benchmark::State& state)
{
    ModuleTree tree;
    for (auto _ : state)
        tree.root.update(0.016f);
    benchmark::DoNotOptimize(tree.modules[0]->total);
    state.SetItemsProcessed(state.iterations() * MODULE_COUNT);
}
BENCHMARK(BM_ModuleRootUpdate);

void BM_PlainModuleUpdateLoop(benchmark::State& state)
{
    ModuleTree tree;
    std::vector<qz::engine::module::AbstractModule*> ordered(tree.modules.begin(), tree.modules.end());
    for (auto _ : state)
    {
        for (qz::engine::module::AbstractModule* module : ordered)
            module->update(0.016f);
    }
    benchmark::DoNotOptimize(tree.modules[0]->total);
    state.SetItemsProcessed(state.iterations() * MODULE_COUNT);
}
BENCHMARK(BM_PlainModuleUpdateLoop);

constexpr int LISTENER_COUNT = 16;

void BM_LuaTimerUpdate(benchmark::State& state)
{
    qz::script::LuaState luaState(nullptr, nullptr, "bench");
    lua_State* L = luaState.getLuaState();
    qz::engine::LuaTimer timer(nullptr, nullptr, &luaState);
    luaL_dostring(L, "count = 0; tick = function() count = count + 1 end");
    lua_getglobal(L, "tick");
    qz::script::ScriptObject tick;
    tick.setFromTop(L);
    for (int i = 0; i < LISTENER_COUNT; ++i)
        timer.addTimerListener(tick, 0);
    for (auto _ : state)
        timer.update(16);
    state.SetItemsProcessed(state.iterations() * LISTENER_COUNT);
}
BENCHMARK(BM_LuaTimerUpdate);

void BM_RawLuaPcallLoop(benchmark::State& state)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_dostring(L, "count = 0; tick = function() count = count + 1 end");
    lua_getglobal(L, "tick");
    const int reference = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state)
    {
        for (int i = 0; i < LISTENER_COUNT; ++i)
        {
            lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
            lua_pcall(L, 0, 0, 0);
        }
        lua_getglobal(L, "global_update_hack");
        lua_pop(L, 1);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, reference);
    lua_close(L);
    state.SetItemsProcessed(state.iterations() * LISTENER_COUNT);
}
BENCHMARK(BM_RawLuaPcallLoop);

} // namespace
