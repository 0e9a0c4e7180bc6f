#include "qz/engine/base/LuaBindWrapper.h"

#include "qz/script/LuaValueTypeSupport.h"
#include "qz/util/BindImplBase.h"
#include "qz/util/SignalBase.h"

#include <lua.hpp>

#include <utility>

namespace qz::engine::base {

namespace {

void disconnectWrapper(LuaBindWrapper& wrapper)
{
    wrapper.disconnect();
}

// Both methods refuse a const wrapper, as asking for the state counts as using the
// connection.
bool isWrapperConnected(LuaBindWrapper& wrapper)
{
    return wrapper.isConnected();
}

struct PushResult
{
    static void push(lua_State* L, bool value) { qz::script::pushValue(L, value); }
};

} // namespace

LuaBindWrapper::LuaBindWrapper(lang::SharedPointer<util::BindImplBase> binding, lua_State* L,
                               int functionReference, const char* name)
    : m_binding(std::move(binding)), m_luaState(L), m_functionReference(functionReference), m_name(name)
{
}

LuaBindWrapper::~LuaBindWrapper()
{
    m_name.freeBuffer();
    if (m_luaState != nullptr && m_functionReference != LUA_NOREF && m_functionReference != LUA_REFNIL)
        luaL_unref(m_luaState, LUA_REGISTRYINDEX, m_functionReference);
    m_binding.reset();
}

void LuaBindWrapper::disconnect()
{
    m_binding.reset();
    m_name.freeBuffer();
}

bool LuaBindWrapper::isConnected() const
{
    return util::SignalBase::isConnected(m_binding);
}

qz::script::ScriptClass& LuaBindWrapper::getScriptClass()
{
    // Wrappers have no script equality: "==" raises the class's not-registered error.
    return qz::script::makeValueScriptClass<LuaBindWrapper>("LuaBindWrapper", nullptr, nullptr);
}

void LuaBindWrapper::registerToLua(lua_State* L)
{
    qz::script::ScriptClass& scriptClass = getScriptClass();
    if (scriptClass.isRegisteredIn(L))
    {
        // Pushing a wrapper registers the bare class; the methods tell a full registration.
        scriptClass.pushClassTable(L);
        lua_getfield(L, -1, "disconnect");
        const bool done = !lua_isnil(L, -1);
        lua_pop(L, 2);
        if (done)
            return;
    }
    scriptClass.registerToLua(L);
    qz::script::bindValueMethodOf<PushResult, &LuaBindWrapper::getScriptClass>(L, "disconnect", &disconnectWrapper);
    qz::script::bindValueMethodOf<PushResult, &LuaBindWrapper::getScriptClass>(L, "isConnected",
                                                                              &isWrapperConnected);
}

} // namespace qz::engine::base
