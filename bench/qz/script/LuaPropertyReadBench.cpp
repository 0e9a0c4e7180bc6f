#include "qz/engine/base/BenchRegistration.h"
#include "qz/engine/base/treebase/ChildlessBenchNode.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/script/LuaLoop.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

// A script reading a reflected float property of a tree node (node:getPropertyValue(H),
// H the index of "Health" after the inherited properties) beside a hand-written
// lua_CFunction reached the same way (node:readRaw(H)) that reads the bound node, checks
// the index and pushes the member. Goal: the reflected read within twice the raw function
// (x_raw).

namespace qz::bench::luapropertyread {

using qz::engine::base::treebase::AbstractEditableObjectTreeNode;

class BenchPropertyNode : public AbstractEditableObjectTreeNode
{
    QZ_OBJECT(BenchPropertyNode, AbstractEditableObjectTreeNode)
public:
    using AbstractEditableObjectTreeNode::AbstractEditableObjectTreeNode;
    QZ_BENCH_CHILDLESS_NODE

    float getHealth() const { return m_health; }
    void setHealth(float value) { m_health = value; }

private:
    float m_health = 12.5f;
};

QZ_REFLECT(BenchPropertyNode, "bPrN", 1, "bench.luapropertyread", "")
{
    r.property("Health", &BenchPropertyNode::getHealth, &BenchPropertyNode::setHealth, 12.5f);
}

namespace {

constexpr int READS_PER_CHUNK = 1000;

int readRaw(lua_State* L)
{
    const qz::script::BoundObject* bound = qz::script::toBoundObject(L, 1);
    if (bound == nullptr)
        return luaL_error(L, "no object");
    const auto* node = static_cast<const BenchPropertyNode*>(bound->object);
    if (luaL_checkinteger(L, 2) != node->getNumProperties() - 1)
        return luaL_error(L, "index out of bounds");
    lua_pushnumber(L, node->getHealth());
    return 1;
}

void BM_LuaPropertyReadVsRawCFunction(benchmark::State& state)
{
    lua_State* L = qz::bench::registeredClasses().getLuaState();
    BenchPropertyNode node;
    node.getScriptObject(L).push(L);
    const qz::script::BoundObject* bound = qz::script::toBoundObject(L, -1);
    lua_pushcfunction(L, &readRaw);
    bound->scriptClass->setClassMember(L, "readRaw");
    lua_setglobal(L, "node");
    lua_pushinteger(L, READS_PER_CHUNK);
    lua_setglobal(L, "N");
    lua_pushinteger(L, node.getNumProperties() - 1);
    lua_setglobal(L, "H");
    measureLuaLoopAgainstRaw(state, L,
                             "local node, N, H, x = node, N, H for i = 1, N do x = node:getPropertyValue(H) end",
                             "local node, N, H, x = node, N, H for i = 1, N do x = node:readRaw(H) end");
    state.SetItemsProcessed(state.iterations() * READS_PER_CHUNK);
    for (const char* name : {"node", "N", "H"})
    {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_gc(L, LUA_GCCOLLECT, 0);
}
BENCHMARK(BM_LuaPropertyReadVsRawCFunction)->UseManualTime();

} // namespace

} // namespace qz::bench::luapropertyread
