#include "qz/script/LuaState.h"

#include "qz/script/IScriptFileSource.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaWrapper.h"
#include "qz/script/ScriptClass.h"
#include "qz/script/ScriptLog.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/file/FileUtil.h"
#include "qz/sys/thread/CriticalSection.h"

#include "platform/sys/OptionalLibraries.h"

#include <lua.hpp>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace qz::script {

qz::util::Signal1<void, LuaState*> LuaState::destroyedSignal;

namespace {

constexpr const char* REQUIRE_SOURCE = "qz::script::LuaState::luaRequireLoader - ";
/// The module injected by the external debugger; while it is loaded, it shows tracebacks.
constexpr const char* DEBUGGER_MODULE = "LuaInject.dll";

/// Registry key of debug.traceback, kept for the error handler after the debug library
/// has been taken away from scripts.
char s_tracebackKey;
lua_CFunction s_libraryModule = nullptr;
std::atomic<bool> s_inErrorHandler{false};
std::int32_t s_asyncUserCount = 0;

/// A compiled script name: at most MAX_SCRIPT_NAME_LENGTH characters and the terminator.
/// A plain array, so that Lua errors may leave the frames that hold one.
struct CompiledName
{
    char text[LuaState::MAX_SCRIPT_NAME_LENGTH + 1];
};

void makeCompiledName(const char* name, CompiledName& out)
{
    std::size_t length = std::strlen(name);
    if (length > LuaState::MAX_SCRIPT_NAME_LENGTH)
        length = LuaState::MAX_SCRIPT_NAME_LENGTH;
    std::memcpy(out.text, name, length);
    out.text[length] = '\0';
    if (length > 4 && std::strcmp(out.text + length - 3, "lua") == 0)
        out.text[length - 1] = 'b';
}

/// Script paths come from data, mods and scripts: they stay relative and inside the tree.
bool isSafeScriptPath(const char* path)
{
    if (path[0] == '/' || path[0] == '\0')
        return false;
    const char* segment = path;
    while (true)
    {
        const char* end = std::strchr(segment, '/');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - segment) : std::strlen(segment);
        if (length == 2 && segment[0] == '.' && segment[1] == '.')
            return false;
        if (end == nullptr)
            return true;
        segment = end + 1;
    }
}

enum class LoadResult
{
    Loaded,  // the chunk is on top
    Missing, // nothing pushed
    Failed   // the load message is on top
};

IScriptFileSource* findFileSource(lua_State* L)
{
    LuaState* state = LuaState::findLuaState(L);
    return state != nullptr ? state->getFileSource() : nullptr;
}

/// Reads and loads a compiled script under the chunk name "@" and its name. The file's
/// bytes live only in here, so callers may raise Lua errors afterwards.
LoadResult loadScriptFile(lua_State* L, IScriptFileSource* source, const CompiledName& compiled)
{
    if (source == nullptr || !isSafeScriptPath(compiled.text))
        return LoadResult::Missing;
    qz::container::Vector<char> contents;
    if (!source->readFile(qz::string::DynamicString(compiled.text), contents) || contents.empty())
        return LoadResult::Missing;
    char chunkName[sizeof(compiled.text) + 1];
    chunkName[0] = '@';
    std::memcpy(chunkName + 1, compiled.text, sizeof(compiled.text));
    return luaL_loadbuffer(L, contents.data(), contents.size(), chunkName) == 0 ? LoadResult::Loaded
                                                                                  : LoadResult::Failed;
}

/// The path of a module: a name with "/" is a path already; otherwise a.b.CamelName
/// becomes data/script/a/b/camel_name.lua.
void makeModulePath(const char* name, CompiledName& out)
{
    qz::string::TemporaryHeapString path;
    if (std::strchr(name, '/') != nullptr)
        path.appendText(name);
    else
    {
        path.appendText("data/script");
        const char* part = name;
        while (true)
        {
            const char* dot = std::strchr(part, '.');
            qz::string::TemporaryHeapString piece(part, dot != nullptr ? static_cast<std::uint32_t>(dot - part)
                                                                     : static_cast<std::uint32_t>(std::strlen(part)));
            if (dot == nullptr)
                LuaState::toScriptFileName(piece);
            path.appendChar('/');
            path.appendString(piece);
            if (dot == nullptr)
                break;
            part = dot + 1;
        }
        path.appendText(".lua");
    }
    makeCompiledName(path.getChars(), out);
}

void ignorePrint(const char*)
{
}

std::int32_t getFileTimeStampHours(const char* path)
{
    return qz::sys::file::getFileTimeStamp(path) / 3600;
}

std::int32_t getFileTimeStampSeconds(const char* path)
{
    return qz::sys::file::getFileTimeStamp(path) % 3600;
}

/// "trackGlobal": a name and two values of any type; nothing is kept.
int luaTrackGlobal(lua_State* L)
{
    if (lua_gettop(L) != 3)
        return raiseArgumentCountError(L, 3, lua_gettop(L));
    const char* name = nullptr;
    if (!luaToText(L, 1, name))
        return raiseArgumentTypeError(L, 1, 1);
    return 0;
}

/// "getScriptClassName": the full class name of a bound object.
int luaGetScriptClassName(lua_State* L)
{
    if (lua_gettop(L) != 1)
        return raiseArgumentCountError(L, 1, lua_gettop(L));
    if (lua_isnil(L, 1))
    {
        lua_pushstring(L, "nil");
        return 1;
    }
    if (lua_type(L, 1) != LUA_TUSERDATA)
        return raiseLuaError(L, "Object is not user data");
    BoundObject* bound = toBoundObject(L, 1);
    if (bound == nullptr)
        return raiseLuaError(L, "Object is not a script object reference");
    lua_pushstring(L, bound->scriptClass->getFullName());
    return 1;
}

/// Sets table[name] = nil for the table on top.
void clearField(lua_State* L, const char* name)
{
    lua_pushnil(L);
    lua_setfield(L, -2, name);
}

constexpr const char* BINARY_CHUNK_REFUSED = "binary chunks are refused: scripts load source text only";

/// Lua hands every chunk whose first byte is the escape that opens its "\033Lua" signature
/// to the bytecode loader, which does not verify what it reads.
bool isBinaryChunk(const char* text, std::size_t length)
{
    return length > 0 && text[0] == LUA_SIGNATURE[0];
}

/// How loadstring and load report a chunk they cannot load: nil and the message on top.
int returnLoadFailure(lua_State* L)
{
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

/// "loadstring" for scripts: the standard function, refusing binary chunks.
int luaLoadSourceString(lua_State* L)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* chunkName = luaL_optstring(L, 2, text);
    if (isBinaryChunk(text, length))
    {
        lua_pushstring(L, BINARY_CHUNK_REFUSED);
        return returnLoadFailure(L);
    }
    return luaL_loadbuffer(L, text, length, chunkName) == 0 ? 1 : returnLoadFailure(L);
}

/// Whether the reader of "load" has handed over a byte yet.
struct SourcePieces
{
    bool started = false;
};

/// The reader of "load": calls the function in slot 1 for each piece and keeps the piece in
/// slot 3 while Lua reads it. The first byte handed over decides, whichever piece brings
/// it: a signature split over pieces is refused as a whole one is.
const char* readSourcePiece(lua_State* L, void* data, std::size_t* size)
{
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1))
    {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1))
        luaL_error(L, "reader function must return a string");
    lua_replace(L, 3);
    const char* piece = lua_tolstring(L, 3, size);
    SourcePieces& pieces = *static_cast<SourcePieces*>(data);
    if (!pieces.started && *size > 0)
    {
        pieces.started = true;
        if (isBinaryChunk(piece, *size))
        {
            lua_pushstring(L, BINARY_CHUNK_REFUSED);
            lua_error(L);
        }
    }
    return piece;
}

/// "load" for scripts: the standard function, refusing binary chunks.
int luaLoadSourcePieces(lua_State* L)
{
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, 3);
    SourcePieces pieces;
    return lua_load(L, &readSourcePiece, &pieces, chunkName) == 0 ? 1 : returnLoadFailure(L);
}

/// No io, no os, no native libraries, the debug library only for the error handler, and
/// no bytecode from scripts (string.dump goes, loadstring and load take source text only):
/// scripts also come from mods and downloaded content. The engine's own loaders still
/// read the game's compiled scripts.
void restrictLibraries(lua_State* L)
{
    lua_getglobal(L, "debug");
    if (lua_istable(L, -1))
    {
        lua_pushlightuserdata(L, &s_tracebackKey);
        lua_getfield(L, -2, "traceback");
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pop(L, 1);

    lua_getglobal(L, "package");
    clearField(L, "loadlib");
    clearField(L, "cpath");
    lua_getfield(L, -1, "loaded");
    clearField(L, "io");
    clearField(L, "os");
    clearField(L, "debug");
    lua_pop(L, 2);

    lua_pushnil(L);
    lua_setglobal(L, "io");
    lua_pushnil(L);
    lua_setglobal(L, "os");
    lua_pushnil(L);
    lua_setglobal(L, "debug");

    lua_getglobal(L, "string");
    clearField(L, "dump");
    lua_pop(L, 1);
    lua_pushcfunction(L, &luaLoadSourceString);
    lua_setglobal(L, "loadstring");
    lua_pushcfunction(L, &luaLoadSourcePieces);
    lua_setglobal(L, "load");
}

/// Logs the error value on top, which stays there.
void logScriptError(lua_State* L)
{
    constexpr const char* SOURCE = "LuaState";
    switch (lua_type(L, -1))
    {
    case LUA_TSTRING:
        ScriptLog::error(SOURCE, lua_tostring(L, -1));
        return;
    case LUA_TNUMBER: {
        // Formatted here: converting it in place could fail outside any protected call.
        char text[32];
        std::snprintf(text, sizeof text, LUA_NUMBER_FMT, lua_tonumber(L, -1));
        ScriptLog::error(SOURCE, text);
        return;
    }
    default: {
        char text[64];
        std::snprintf(text, sizeof text, "(error object is a %s value)", luaL_typename(L, -1));
        ScriptLog::error(SOURCE, text);
        return;
    }
    }
}

} // namespace

ScriptClass& LuaState::getScriptClass()
{
    static ScriptClass scriptClass(nullptr, "LuaState", nullptr, nullptr);
    return scriptClass;
}

qz::sys::thread::CriticalSection& LuaState::getGlobalLuaLock()
{
    static qz::sys::thread::CriticalSection* lock = new qz::sys::thread::CriticalSection(100);
    return *lock;
}

std::int32_t LuaState::getAsyncUserCount()
{
    std::lock_guard<qz::sys::thread::CriticalSection> guard(getGlobalLuaLock());
    return s_asyncUserCount;
}

LuaState::LuaState(IScriptFileSource* fileSource, lua_State* rawState, const char* debuggerName)
    : m_fileSource(fileSource), m_luaState(rawState), m_owning(rawState == nullptr)
{
    getGlobalLuaLock();
    if (m_owning)
    {
        m_luaState = luaL_newstate();
        lua_atpanic(m_luaState, &LuaState::luaPanic);
        prepareOwnedState(debuggerName != nullptr ? debuggerName : "");
    }
    lua_gc(m_luaState, LUA_GCSTOP, 0);
}

void LuaState::prepareOwnedState(const char* debuggerName)
{
    lua_State* L = m_luaState;
    luaL_openlibs(L);

    // require asks the preload table first and the engine second; the native searchers go.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    lua_pushcfunction(L, &LuaState::luaRequireLoader);
    lua_rawseti(L, -2, 2);
    lua_pushnil(L);
    lua_rawseti(L, -2, 3);
    lua_pushnil(L);
    lua_rawseti(L, -2, 4);
    lua_pop(L, 2);

    lua_pushcfunction(L, &LuaState::luaDoFile);
    lua_setglobal(L, "dofile");
    lua_pushcfunction(L, &LuaState::luaLoadFile);
    lua_setglobal(L, "loadfile");

    lua_getglobal(L, "module");
    s_libraryModule = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    lua_pushcfunction(L, &LuaState::luaModule);
    lua_setglobal(L, "module");

    restrictLibraries(L);

    ScriptClass& scriptClass = getScriptClass();
    scriptClass.registerToLua(L);
    bindClassFunction(L, scriptClass, "getFileTimeStampHours", &getFileTimeStampHours);
    bindClassFunction(L, scriptClass, "getFileTimeStampSeconds", &getFileTimeStampSeconds);

    registerGlobalFunction(L, "trackGlobal", nullptr, 0, &luaTrackGlobal);

    lua_pushnil(L);
    lua_setglobal(L, "print");
    bindGlobalFunction(L, "print", &ignorePrint);

    scriptClass.pushBoundObject(L, this, 0);
    lua_setglobal(L, "luaState");

    lua_pushstring(L, debuggerName);
    lua_setglobal(L, "decoda_name");

    registerGlobalFunction(L, "getScriptClassName", nullptr, 0, &luaGetScriptClassName);

    lua_pushboolean(L, 1);
    lua_setglobal(L, "QZ_SINGLE_LUA_STATE");
}

LuaState::~LuaState()
{
    destroyedSignal.emit(this);
    // Ownership is kept by the object itself: scripts can overwrite the global "luaState".
    if (m_owning)
        lua_close(m_luaState);
}

LuaState* LuaState::findLuaState(lua_State* L)
{
    lua_getglobal(L, "luaState");
    LuaState* state = nullptr;
    if (!luaToBoundLuaState(L, -1, state))
        state = nullptr;
    lua_pop(L, 1);
    return state;
}

bool luaToBoundLuaState(lua_State* L, int index, LuaState*& out)
{
    return luaToObject(L, index, BOUND_OBJECT_CONST, true, out, LuaState::getScriptClass());
}

qz::string::TemporaryHeapString LuaState::toCompiledScriptName(const char* name)
{
    CompiledName compiled;
    makeCompiledName(name, compiled);
    return qz::string::TemporaryHeapString(compiled.text);
}

void LuaState::toScriptFileName(qz::string::TemporaryHeapString& part)
{
    const std::uint32_t length = part.getLength();
    if (length == 0)
        return;
    // Only ASCII is classified; bytes with the high bit set count as neither case.
    auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto lower = [](char c) { return static_cast<char>(c - 'A' + 'a'); };

    qz::string::TemporaryHeapString result;
    char first = part.charAt(0);
    bool previousLower = isLower(first);
    bool previousUpper = isUpper(first);
    result.appendChar(previousUpper ? lower(first) : first);
    for (std::uint32_t i = 1; i < length; ++i)
    {
        const char c = part.charAt(i);
        if (isUpper(c))
        {
            const bool nextLower = i + 1 < length && isLower(part.charAt(i + 1));
            if (previousLower || (previousUpper && nextLower))
                result.appendChar('_');
            result.appendChar(lower(c));
            previousUpper = true;
            previousLower = false;
        }
        else
        {
            result.appendChar(c);
            previousUpper = false;
            previousLower = isLower(c);
        }
    }
    part = result;
}

bool LuaState::scriptFileExists(const char* name)
{
    CompiledName compiled;
    makeCompiledName(name, compiled);
    return m_fileSource != nullptr && isSafeScriptPath(compiled.text) &&
           m_fileSource->fileExists(qz::string::DynamicString(compiled.text));
}

bool LuaState::runLoaded(int loadStatus, int handlerIndex)
{
    lua_State* L = m_luaState;
    int status = loadStatus;
    if (status == 0)
        status = lua_pcall(L, 0, 0, handlerIndex);
    else
    {
        // A load message goes through the same handler, so every failure reads alike.
        lua_pushvalue(L, handlerIndex);
        lua_insert(L, -2);
        lua_pcall(L, 1, 1, 0);
    }
    // The caller only learns that it failed: the message is logged here, once.
    if (status != 0)
        logScriptError(L);
    lua_settop(L, handlerIndex - 1);
    return status == 0;
}

bool LuaState::doFile(const char* name)
{
    lua_State* L = m_luaState;
    CompiledName compiled;
    makeCompiledName(name, compiled);
    if (m_fileSource == nullptr || !isSafeScriptPath(compiled.text))
        return false;
    qz::container::Vector<char> contents;
    if (!m_fileSource->readFile(qz::string::DynamicString(compiled.text), contents) || contents.empty())
        return false;
    char chunkName[sizeof(compiled.text) + 1];
    chunkName[0] = '@';
    std::memcpy(chunkName + 1, compiled.text, sizeof(compiled.text));

    lua_pushcfunction(L, &LuaState::luaErrorHandler);
    const int handlerIndex = lua_gettop(L);
    const int status = luaL_loadbuffer(L, contents.data(), contents.size(), chunkName);
    return runLoaded(status, handlerIndex);
}

bool LuaState::doString(const char* source)
{
    if (source == nullptr || source[0] == '\0')
        return true;
    lua_State* L = m_luaState;
    lua_pushcfunction(L, &LuaState::luaErrorHandler);
    const int handlerIndex = lua_gettop(L);
    const int status = luaL_loadbuffer(L, source, std::strlen(source), "userChunk");
    return runLoaded(status, handlerIndex);
}

void LuaState::collectGarbageStep()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // At least one step; then more until 1 ms (ten units of 0.1 ms) has passed.
    do
        lua_gc(m_luaState, LUA_GCSTEP, 0);
    while (std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count() / 100 < 10);
    // A step lets Lua restart automatic collection.
    lua_gc(m_luaState, LUA_GCSTOP, 0);
}

void LuaState::beginAsyncUse()
{
    std::lock_guard<qz::sys::thread::CriticalSection> guard(getGlobalLuaLock());
    ++s_asyncUserCount;
    m_asyncFinished = false;
    m_inAsyncUse = true;
}

void LuaState::markAsyncFinished()
{
    std::lock_guard<qz::sys::thread::CriticalSection> guard(getGlobalLuaLock());
    collectGarbageStep();
    m_asyncFinished = true;
}

void LuaState::endAsyncUse()
{
    std::lock_guard<qz::sys::thread::CriticalSection> guard(getGlobalLuaLock());
    if (m_inAsyncUse)
    {
        --s_asyncUserCount;
        m_inAsyncUse = false;
    }
    if (!m_asyncFinished)
        markAsyncFinished();
}

void LuaState::launchDebugger()
{
    ScriptLog::warning("qz::script::LuaState::launchDebugger", "No external Lua debugger on this platform");
}

int LuaState::luaRequireLoader(lua_State* L)
{
    const char* name = luaL_checklstring(L, 1, nullptr);
    CompiledName compiled;
    makeModulePath(name, compiled);
    if (!isSafeScriptPath(compiled.text))
        return raiseLuaError(L, REQUIRE_SOURCE, "Refused path ", compiled.text, " for package ", name);
    switch (loadScriptFile(L, findFileSource(L), compiled))
    {
    case LoadResult::Loaded:
        return 1;
    case LoadResult::Failed:
        // require goes on and reports the module as not found.
        lua_pop(L, 1);
        lua_pushnil(L);
        return 1;
    case LoadResult::Missing:
        break;
    }
    return raiseLuaError(L, REQUIRE_SOURCE, "Failed to open file ", compiled.text, " for package ", name);
}

int LuaState::luaDoFile(lua_State* L)
{
    const char* name = luaL_optlstring(L, 1, "", nullptr);
    CompiledName compiled;
    makeCompiledName(name, compiled);
    const int base = lua_gettop(L);
    switch (loadScriptFile(L, findFileSource(L), compiled))
    {
    case LoadResult::Loaded:
        lua_call(L, 0, LUA_MULTRET);
        return lua_gettop(L) - base;
    case LoadResult::Failed:
        return lua_error(L);
    case LoadResult::Missing:
        break;
    }
    lua_pushfstring(L, "Failed to open file %s", compiled.text);
    return lua_error(L);
}

int LuaState::luaLoadFile(lua_State* L)
{
    const char* name = luaL_optlstring(L, 1, "", nullptr);
    CompiledName compiled;
    makeCompiledName(name, compiled);
    switch (loadScriptFile(L, findFileSource(L), compiled))
    {
    case LoadResult::Loaded:
        return 1;
    case LoadResult::Failed:
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    case LoadResult::Missing:
        break;
    }
    lua_pushnil(L);
    lua_pushfstring(L, "Failed to open file %s", compiled.text);
    return 2;
}

int LuaState::luaModule(lua_State* L)
{
    const char* name = luaL_checklstring(L, 1, nullptr);
    if (std::strchr(name, '/') != nullptr)
        return raiseLuaError(L, "qz::script::LuaState::luaModule - ", "Script ", name,
                             " must define module name (cannot use '...')");
    if (s_libraryModule == nullptr)
        return raiseLuaError(L, "qz::script::LuaState::luaModule - ", "No module function");
    return s_libraryModule(L);
}

int LuaState::luaErrorHandler(lua_State* L)
{
    bool expected = false;
    if (s_inErrorHandler.compare_exchange_strong(expected, true))
    {
        if (!qz::platform::sys::OptionalLibraries::current().load(DEBUGGER_MODULE))
        {
            lua_pushlightuserdata(L, &s_tracebackKey);
            lua_rawget(L, LUA_REGISTRYINDEX);
            const lua_CFunction traceback = lua_tocfunction(L, -1);
            lua_pop(L, 1);
            if (traceback != nullptr)
                traceback(L);
        }
        s_inErrorHandler.store(false);
    }
    return 1;
}

int LuaState::luaPanic(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    ScriptLog::error("qz::script::LuaState::luaPanic", "Unprotected Lua error: ",
                     message != nullptr ? message : "(no message)");
    return 0;
}

} // namespace qz::script
