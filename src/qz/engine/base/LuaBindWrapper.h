#pragma once

#include "qz/lang/SharedPointer.h"
#include "qz/string/TemporaryHeapString.h"

struct lua_State;

namespace qz::script {
class ScriptClass;
} // namespace qz::script

namespace qz::util {
class BindImplBase;
} // namespace qz::util

namespace qz::engine::base {

/// What a script holds of one connection between an engine signal and a Lua function: a
/// share of the connection, the registry reference that keeps the function alive, and a
/// name for diagnostics. Scripts receive it adopted from the signal-connection functions;
/// collecting it ends the connection (when it held the last share) and frees the function.
/// Main thread only.
class LuaBindWrapper
{
public:
    /// Takes a share of binding and the registry reference functionReference (LUA_NOREF or
    /// LUA_REFNIL for none) in L. L must be the state's main thread, which lives as long as
    /// the state: the reference is released through it.
    LuaBindWrapper(lang::SharedPointer<util::BindImplBase> binding, lua_State* L, int functionReference,
                   const char* name);
    ~LuaBindWrapper();

    LuaBindWrapper(const LuaBindWrapper&) = delete;
    LuaBindWrapper& operator=(const LuaBindWrapper&) = delete;

    /// Releases this wrapper's share of the connection; the last share takes the function
    /// off its signal. The name becomes empty. A second call does nothing.
    void disconnect();
    /// Whether a share is held and its connection still reaches a signal.
    bool isConnected() const;

    const char* getName() const { return m_name.getChars(); }
    int getFunctionReference() const { return m_functionReference; }

    /// The class record of "LuaBindWrapper": no constructor, no text, no equality.
    static qz::script::ScriptClass& getScriptClass();
    /// Class table with "disconnect" and "isConnected"; once per Lua state.
    static void registerToLua(lua_State* L);

private:
    lang::SharedPointer<util::BindImplBase> m_binding;
    lua_State* m_luaState;
    int m_functionReference;
    qz::string::TemporaryHeapString m_name;
};

} // namespace qz::engine::base
