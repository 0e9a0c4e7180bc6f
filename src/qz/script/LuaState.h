#pragma once

#include "qz/script/LuaStateAsyncInterface.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/util/Signal1.h"

#include <cstdint>

struct lua_State;

namespace qz::sys::thread {
class CriticalSection;
}

namespace qz::script {

class IScriptFileSource;
class ScriptClass;

/// The engine's way into Lua: owns or wraps the program's one raw Lua state. The owning
/// form prepares the state: scripts load only from the virtual file system in their
/// compiled form, have no io, os, native libraries or debug library, load no bytecode of
/// their own (no string.dump; loadstring and load take source text only), and see the
/// engine's globals. The garbage collector stays stopped except for explicit slices.
class LuaState : public LuaStateAsyncInterface
{
public:
    /// Longest script name handled; longer names are cut.
    static constexpr std::size_t MAX_SCRIPT_NAME_LENGTH = 512;

    /// With rawState null: creates and prepares a new raw state that this object owns.
    /// Otherwise wraps rawState without touching its globals. fileSource is not owned.
    LuaState(IScriptFileSource* fileSource, lua_State* rawState, const char* debuggerName);
    /// Emits destroyedSignal, then closes the raw state when this object owns it.
    ~LuaState() override;

    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    lua_State* getLuaState() const { return m_luaState; }
    IScriptFileSource* getFileSource() const { return m_fileSource; }
    bool isOwner() const { return m_owning; }

    /// Runs a script of the virtual file system; false when it is missing or fails. A
    /// script that fails to load or run logs its message and traceback (source "LuaState");
    /// a missing one is left to the caller.
    bool doFile(const char* name);
    /// Runs Lua source text; an empty text succeeds at once. Failures are logged as
    /// doFile's are.
    bool doString(const char* source);
    /// Whether the compiled form of the script exists.
    bool scriptFileExists(const char* name);

    /// Steps the collector for about 1 ms, then stops it again.
    void collectGarbageStep();

    /// Copies the globals of source (deeply: shared tables stay shared, functions are
    /// rebuilt, userdata copied byte for byte without finalisers) into this state. Without
    /// merge, the registry is replaced by the source's marked slots and "_LOADED"; this
    /// state keeps its own entries (numbered slots in use, light-userdata keys such as the
    /// class tables, its "FILE*") and its global "luaState", and a marked slot this state
    /// uses stays this state's. With merge, tables reached by the same name are merged and
    /// userdata skipped. Both states' collections run protected: a failing finaliser is
    /// logged. Lua errors of the copy are raised again on this state after cleaning up.
    void copyFrom(lua_State* source, bool merge);

    bool supportsAsync() override { return true; }
    void beginAsyncUse() override;
    void markAsyncFinished() override;
    void endAsyncUse() override;
    bool isAsyncFinished() const { return m_asyncFinished; }
    bool isInAsyncUse() const { return m_inAsyncUse; }

    /// The owning LuaState named by the global "luaState" of L, or null.
    static LuaState* findLuaState(lua_State* L);
    /// The name a script is read under: a final "lua" becomes "lub" (names of more than 4
    /// characters only); cut to MAX_SCRIPT_NAME_LENGTH first.
    static qz::string::TemporaryHeapString toCompiledScriptName(const char* name);
    /// CamelCase to the engine's file naming, in place: MainMenu to main_menu.
    static void toScriptFileName(qz::string::TemporaryHeapString& part);
    /// Starts the external Lua debugger: there is none on this platform, so this only logs.
    static void launchDebugger();

    /// The script class "LuaState".
    static ScriptClass& getScriptClass();
    static qz::sys::thread::CriticalSection& getGlobalLuaLock();
    static std::int32_t getAsyncUserCount();
    /// Emitted by every destructor before anything is closed.
    static qz::util::Signal1<void, LuaState*> destroyedSignal;

    // The functions installed into the owned raw state.
    static int luaRequireLoader(lua_State* L);
    static int luaDoFile(lua_State* L);
    static int luaLoadFile(lua_State* L);
    static int luaModule(lua_State* L);
    static int luaErrorHandler(lua_State* L);
    static int luaPanic(lua_State* L);

private:
    void prepareOwnedState(const char* debuggerName);
    /// Runs the chunk loaded with the error handler below it and logs a failure to load or
    /// run; the stack is restored.
    bool runLoaded(int loadStatus, int handlerIndex);

    IScriptFileSource* m_fileSource;
    lua_State* m_luaState;
    bool m_owning;
};

/// Reads a bound "LuaState" that a method may change (nil reads as null).
bool luaToBoundLuaState(lua_State* L, int index, LuaState*& out);

} // namespace qz::script
