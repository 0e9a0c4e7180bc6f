// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -isystem /usr/include/lua5.1 fuzz/LuaSourceFuzz.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -llua5.1 -o /tmp/LuaSourceFuzz
//   mkdir -p /tmp/lua-corpus && cp data/script/*.lua /tmp/lua-corpus/
//   /tmp/LuaSourceFuzz /tmp/lua-corpus -dict=fuzz/LuaSource.dict -max_total_time=180 -max_len=4096 -timeout=10
// The input is Lua source text, run through doString of a fresh sandboxed state: what a mod
// or downloaded script can reach. Each input gets an instruction budget, after which every
// instruction raises (so pcall cannot hold a script), and an allocation cap. Lua's pattern
// functions can still take very long inside C, where no instruction is counted: -timeout
// bounds them.
#include "FuzzSupport.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptLog.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int HOOK_INTERVAL = 1000;
constexpr long INSTRUCTION_BUDGET = 2'000'000;
constexpr std::ptrdiff_t ALLOCATION_CAP = 64 << 20;

long s_instructionsLeft = 0;
// What the state allocated since the cap was put in place; frees of earlier blocks take it
// below zero.
std::ptrdiff_t s_allocated = 0;

void spendInstructions(lua_State* L, lua_Debug*)
{
    s_instructionsLeft -= HOOK_INTERVAL;
    if (s_instructionsLeft > 0)
        return;
    // Coroutines inherit the hook when they are made; each thread raises on its next
    // instruction from here on.
    lua_sethook(L, &spendInstructions, LUA_MASKCOUNT, 1);
    lua_pushstring(L, "instruction budget spent");
    lua_error(L);
}

void* cappedAllocate(void*, void* block, std::size_t oldSize, std::size_t newSize)
{
    if (newSize == 0)
    {
        if (block != nullptr)
            s_allocated -= static_cast<std::ptrdiff_t>(oldSize);
        std::free(block);
        return nullptr;
    }
    const std::ptrdiff_t growth = static_cast<std::ptrdiff_t>(newSize) - static_cast<std::ptrdiff_t>(oldSize);
    if (growth > 0 && s_allocated + growth > ALLOCATION_CAP)
        return nullptr;
    void* moved = std::realloc(block, newSize);
    if (moved != nullptr)
        s_allocated += growth;
    return moved;
}

/// Proxies without a metatable: Lua runs finalisers with hooks off, so a finaliser that
/// loops would never end.
int plainProxy(lua_State* L)
{
    lua_newuserdata(L, 0);
    return 1;
}

/// For the same reason scripts get no finaliser onto the bound "luaState" object, the one
/// other userdata of the sandbox: its metatable is hidden from getmetatable.
void hideBoundMetatable(lua_State* L)
{
    lua_getglobal(L, "luaState");
    if (lua_getmetatable(L, -1) != 0)
    {
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "__metatable");
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qz::fuzz::SilentLogger logger;
    qz::script::ScriptLog::setLogger(&logger);
    // doString takes a zero-terminated text.
    const std::string source(reinterpret_cast<const char*>(data), size);

    qz::script::LuaState state(nullptr, nullptr, "fuzz");
    lua_State* L = state.getLuaState();
    s_allocated = 0;
    lua_setallocf(L, &cappedAllocate, nullptr);
    s_instructionsLeft = INSTRUCTION_BUDGET;
    lua_sethook(L, &spendInstructions, LUA_MASKCOUNT, HOOK_INTERVAL);
    lua_pushcfunction(L, &plainProxy);
    lua_setglobal(L, "newproxy");
    hideBoundMetatable(L);

    state.doString(source.c_str());
    return 0;
}
